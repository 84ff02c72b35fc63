// What the renderer knows about each sprite or texture by name: its size in world units at
// scale 1, the point of it that sits on its object (pivot, fractions from the bottom-left), how
// a stand-in is drawn when there is no image file (a shape and a colour), and, for floor
// textures, the length after which the image repeats.
//
// The catalogue is content/resources/art/sprites.json:
//   {"sprites": {"bot_body": {"size": [5, 5], "shape": "body", "color": [0.3, 0.5, 0.9, 1]},
//                "bg_sand": {"shape": "tiles", "tile": 25}, ...}}
// It also says which objects without art get a drawn stand-in, by tag:
//   {"standIns": {"Hero": "body", "loot": "block"}}
// "body" is a disc with a facing line, "block" a small square; objects with a moving body and
// no art get a dot whatever their tag.
// A look may set `minDp`, the least size its longer side is drawn at in density-independent
// units (engine::Screen::density()), so what the player must make out (a combatant, a pickup)
// reads on a phone however far the view is.
// A name it does not list gets the default look: one world unit square, centred, a plain
// white rectangle. A missing catalogue file is an empty catalogue; a damaged one is logged
// and read as far as it is sound.
#pragma once

#include <map>
#include <string>

#include "../math/vec.h"

namespace engine {

class Log;

struct SpriteLook {
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  std::string shape = "rect";
  Color color = Color::white();
  float tile = 0;   // world units per repeat of a floor texture; 0 stretches it
  float minDp = 0;  // least drawn size of the longer side, in dp; 0: none
};

class SpriteCatalogue {
 public:
  // Reads the catalogue file; problems go to `log` when given.
  static SpriteCatalogue load(const std::string& file, Log* log = nullptr);
  // The catalogue of a content folder (CONTENT/resources/art/sprites.json).
  static SpriteCatalogue forContent(const std::string& contentDir, Log* log = nullptr);
  // From JSON text, as in the file.
  static SpriteCatalogue parse(const std::string& json, Log* log = nullptr);

  const SpriteLook& look(const std::string& name) const;
  bool contains(const std::string& name) const { return looks_.count(name) > 0; }
  void set(const std::string& name, SpriteLook look) { looks_[name] = std::move(look); }
  const std::map<std::string, SpriteLook>& looks() const { return looks_; }

  enum class StandIn { None, Body, Block };
  StandIn standInFor(const std::string& tag) const {
    auto it = standIns_.find(tag);
    return it == standIns_.end() ? StandIn::None : it->second;
  }
  void setStandIn(const std::string& tag, StandIn s) { standIns_[tag] = s; }

 private:
  std::map<std::string, SpriteLook> looks_;
  std::map<std::string, StandIn> standIns_;
  SpriteLook default_;
};

}  // namespace engine
