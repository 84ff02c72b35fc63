// A frame as a list of draw commands in screen pixels (y up, from the bottom-left corner), built
// from the scene without changing it; a backend draws the list in order.
//
// Order of the list:
//   1. the world, in renderer order (lower `order` first, then tree order): renderers whose
//      material has a main texture (a quad in the floor plane, its object's x and z scale; an
//      endless one covers the whole view), the arena's border, sprite renderers (the catalogue
//      size times the object's x and y scale, turned as the object's axes fall on the floor),
//      range rings, and stand-ins for objects without art, as the catalogue gives them by tag (a
//      disc with a facing line, or a small square), and moving bodies as dots;
//   2. labels over the world: what a DrawListLayer puts over the world at its objects' places
//      (the widgets that hang under world objects, such as a health bar over a combatant), then
//      3D text labels (TextMesh) at their object's projected position;
//   3. what a DrawListLayer puts on the screen (the HUD and its panels).
// The world walk knows nothing of what a layer draws: the interface layer adds its widgets so.
// Every screen command draws over everything of the world and every label over it. World
// commands wholly off the screen are left out.
//
// Sizes that must read at arm's length are kept in density-independent units (dp, from
// Screen::density()): a label over the world is at least kMinLabelDp high, and a thing the
// catalogue gives a stand-in by tag (a combatant, a pickup) is drawn at least as large as the
// `minDp` of the looks in it asks: the whole of it (its sprites, and where its labels and bars
// sit) grows about its own position, while the scene keeps its sizes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "../core/handle.h"
#include "../math/rect.h"
#include "../math/vec.h"
#include "sprite_catalogue.h"
#include "text_align.h"
#include "view.h"

namespace engine {

class GameObject;
class World;

enum class DrawLayer { World, Labels, Screen };

struct DrawCommand {
  enum class Kind { Quad, Circle, Line, Text };
  Kind kind = Kind::Quad;
  DrawLayer layer = DrawLayer::World;
  ObjectRef source;  // the object it shows
  Color color = Color::white();

  // Quad: a rectangle of `size` pixels centred on `centre`, its x axis turned `angle` degrees
  // counter-clockwise; `mirrored` flips the image top to bottom before the turn. It shows the
  // sprite or texture `image` (a plain rectangle when empty) tinted by `color`, cut at `fill`
  // of its width from the left, repeated every `tile` pixels when that is positive, the tiles
  // counted from `tileOrigin` (the rectangle's bottom-left corner when it has none).
  // Circle: a disc of `radius` pixels at `centre`; with a positive `rim` only its rim, that
  // many pixels wide inside the radius.
  Vec2 centre{};
  Vec2 size{};
  float angle = 0;
  bool mirrored = false;
  std::string image;
  float fill = 1;
  float tile = 0;
  std::optional<Vec2> tileOrigin;
  float radius = 0;
  float rim = 0;

  // Line: from `from` to `to`, `width` pixels wide.
  Vec2 from{}, to{};
  float width = 1;

  // Text: UTF-8 `text` of `fontSize` pixels laid out in `box`, wrapped at its width, aligned
  // horizontally by `align` and vertically by `valign`, with a dark edge `outline` pixels wide
  // around its glyphs (none at 0). The edge is part of the label: `color`'s alpha fades both.
  // `singleLine` (an input field's text): not wrapped; when wider than the box, cut at its edge,
  // the left one when there is a caret (the end stays in view), else the right one. `caret`: a
  // text cursor after the last character (at the box's left edge when the text is empty), the
  // field being typed into.
  std::string text;
  int fontSize = 0;
  TextAlign align = TextAlign::Left;
  VerticalAlign valign = VerticalAlign::Top;
  Rect box{};
  int outline = 0;
  bool singleLine = false;
  bool caret = false;
};

struct DrawList {
  View view;
  std::vector<DrawCommand> commands;
};

// Height of a 3D text label's line, in world units per unit of its character size.
inline constexpr float kTextMeshLineHeight = 2.0f;
// Labels over the world (names, levels) never shrink below kMinLabelDp (Android's smallest
// text size), nor below kMinLabelPixels on a screen too small for that to be many pixels.
inline constexpr float kMinLabelDp = 12;
inline constexpr int kMinLabelPixels = 11;
// The least font size in pixels of a label over the world at a density (pixels per dp).
int minLabelPixels(float density);
// Every text the HUD and the world show gets one rule so it reads on any floor: a dark edge
// about a twelfth of its size, 1 to 3 pixels (a title's edge would weigh on it past that).
int textOutline(int fontSize);
// Text reaches the screen from outside (resources, names, the store): a text command carries at
// most kMaxDrawnCodePoints code points of it, cut with "…" (U+2026), at a font of at most
// kMaxFontPixels pixels, so no label can grow past what the text renderer can draw.
inline constexpr int kMaxDrawnCodePoints = 512;
inline constexpr int kMaxFontPixels = 256;
// The text a command carries for `text`: whole when short enough, else cut as above.
std::string drawnText(const std::string& text);
// The font size a command carries for a label's font of `pixels`: held within
// 1..kMaxFontPixels, NaN counting as 1.
int drawnFontSize(float pixels);

// Where the world walk put things, for a layer that places its commands by them.
class DrawPlaces {
 public:
  virtual const View& view() const = 0;
  // Where an object shows on the screen: its position seen from the view, moved with the thing
  // it belongs to when that is drawn larger (see above).
  virtual Vec2 placeOf(const GameObject& object) const = 0;
  // Whether anything around `centre` within `radius` pixels is on the screen.
  bool onScreen(Vec2 centre, float radius) const;

 protected:
  ~DrawPlaces() = default;
};

// Another layer's commands in a frame's list, at the two places the order above gives them.
class DrawListLayer {
 public:
  virtual ~DrawListLayer() = default;
  // About how many commands the layer adds (a hint for the list's capacity).
  virtual size_t expectedCommands() const { return 0; }
  // Labels over the world (layer DrawLayer::Labels), drawn before the 3D text labels.
  virtual void labels(const DrawPlaces& places, std::vector<DrawCommand>& out) = 0;
  // The screen (DrawLayer::Screen), over everything else.
  virtual void screen(const DrawPlaces& places, std::vector<DrawCommand>& out) = 0;
};

// The world from the given view (View::of for the scene's, or a spectator's), with `layer`'s
// commands where it puts them (none without one).
DrawList buildWorldDrawList(World& world, const SpriteCatalogue& catalogue, const View& view,
                            DrawListLayer* layer = nullptr);

// The stand-in colour of an object without art, from its name (the same name, the same colour).
Color standInColor(const std::string& name);

}  // namespace engine
