// Every screen of the game at every phone and tablet shape: the screens are reached with driver
// lines on the game's own content, and at each size the layout dump must show no widget off the
// screen or in the safe area's insets (backdrops aside), no two drawn widgets overlapping unless
// the content declares it (`overlap`: the one drawn later lies in an "over" panel the other is
// not in, or the one drawn first is an "under" plate the other is laid on), no widget drawn
// under its own parent, and every label's text within its box at its font size.
//
// Text is measured with SDL_ttf and the game's font, laid out the way the painter lays it out
// (the same wrapping call at the box's width): what the player sees is what is checked.
//
// ARENA_LAYOUT_SHOTS=DIR also saves each screen at each size as DIR/SCREEN-WxH.png, drawn by
// the window's painter onto an off-screen surface.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/driver/driver.h"
#include "engine/core/input.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/widget_drawing.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/text_cache.h"
#include "platform/standin/ad_screen.h"

namespace {

using driver::Json;

struct Shape {
  int width, height;
  engine::SafeArea insets;  // the tall phones have a camera cutout and a gesture bar
};
const Shape kShapes[] = {
    {854, 480, {}},
    {1280, 720, {}},
    {1600, 720, {}},
    {1920, 1080, {}},
    {2340, 1080, {96, 0, 0, 36}},
    {2400, 1080, {0, 0, 110, 0}},
    {1280, 800, {}},
    {2048, 1536, {}},
};

// The longest names of the bots' list (by width in the font) and a nickname of 16 columns.
const char* const kRosterNames[] = {"Мятный_Пряник", "Лось_в_тапках", "Гроза_Района",
                                    "Дикий_Огурец",  "Чебурашка_Pro", "КотЛеопольд",
                                    "Капитан_Щи",    "Снайпер3000",   "ドラゴン太郎"};
const char* const kNickname = "天下无敌战神王者";

struct Rect {
  double x, y, w, h;
  double right() const { return x + w; }
  double top() const { return y + h; }
};
Rect rectOf(const Json& e) {
  const Json& r = e.at("rect");
  return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}
std::string shown(const Rect& r) {
  std::ostringstream s;
  s << "[" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "]";
  return s.str();
}
// Overlapping by more than a pixel's rounding each way.
bool overlap(const Rect& a, const Rect& b) {
  constexpr double slack = 0.5;
  return std::min(a.right(), b.right()) - std::max(a.x, b.x) > slack &&
         std::min(a.top(), b.top()) - std::max(a.y, b.y) > slack;
}
bool under(const std::string& path, const std::string& ancestor) {
  return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
         path[ancestor.size()] == '/';
}

// Text laid out as the painter does: the widest line unwrapped, the height wrapped at the box.
class TextMeasure {
 public:
  TextMeasure() {
    if (!TTF_WasInit() && TTF_Init() == 0) started_ = true;
  }
  ~TextMeasure() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (started_) TTF_Quit();
  }
  bool ready() { return font(20) != nullptr; }
  // {width, height} in pixels; {0, 0} when it cannot be laid out.
  std::pair<int, int> size(const std::string& text, int fontSize, int wrap) {
    auto key = std::make_tuple(text, fontSize, wrap);
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    std::pair<int, int> out{0, 0};
    if (TTF_Font* f = font(fontSize)) {
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
          f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
      if (s) {
        out = {s->w, s->h};
        SDL_FreeSurface(s);
      }
    }
    return sizes_[key] = out;
  }

 private:
  TTF_Font* font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    return fonts_[size] = TTF_OpenFontIndex(platform::kDefaultFontFile, size, 0);
  }
  bool started_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int>, std::pair<int, int>> sizes_;
};

// What is wrong with one screen at one size, one line per fault, naming the widgets.
std::vector<std::string> faults(const Json& layout, const Shape& shape, TextMeasure& measure) {
  std::vector<std::string> out;
  const engine::SafeArea& in = shape.insets;
  const Rect screen{0, 0, static_cast<double>(shape.width), static_cast<double>(shape.height)};
  const Rect safe{static_cast<double>(in.left), static_cast<double>(in.bottom),
                  static_cast<double>(shape.width - in.left - in.right),
                  static_cast<double>(shape.height - in.bottom - in.top)};
  struct Drawn {
    std::string path;
    Rect rect;
  };
  std::vector<Drawn> drawn;
  std::vector<std::string> over, plates;
  for (size_t i = 0; i < layout.size(); ++i) {
    const Json& e = layout[i];
    const std::string path = e.at("path").get<std::string>();
    const std::string overlap = e.value("overlap", "");
    if (overlap == "over") over.push_back(path);
    if (overlap == "under") plates.push_back(path);
    if (e.value("world", false)) continue;  // labels over the world follow their objects
    const std::string kind = e.at("kind").get<std::string>();
    if (kind == "Widget") continue;  // plain layout rectangles draw nothing
    if (kind == "Text" && e.at("text").get<std::string>().empty()) continue;
    if (e.value("fill", 1.0) <= 0) continue;  // an image filled to nothing
    // A see-through label or image shows nothing; a see-through button still takes presses.
    if (kind != "Button" && e.value("alpha", 1.0) <= 0) continue;
    const Rect r = rectOf(e);
    const Rect& within = e.value("fullScreen", false) ? screen : safe;
    if (r.x < within.x - 0.5 || r.y < within.y - 0.5 || r.right() > within.right() + 0.5 ||
        r.top() > within.top() + 0.5)
      out.push_back(path + " " + shown(r) + " is outside the " +
                    (&within == &safe ? "safe area " : "screen ") + shown(within));
    if (kind == "Text") {
      const std::string text = e.at("text").get<std::string>();
      const int font = e.at("font").get<int>();
      const int wide = measure.size(text, font, 0).first;
      const int tall = measure.size(text, font, static_cast<int>(std::max(0.0, r.w))).second;
      if (wide > r.w + 0.5)
        out.push_back(path + " \"" + text + "\" is " + std::to_string(wide) + " pixels wide at " +
                      std::to_string(font) + " pixels, its box " + shown(r));
      else if (tall > r.h + 0.5)
        out.push_back(path + " \"" + text + "\" is " + std::to_string(tall) + " pixels tall at " +
                      std::to_string(font) + " pixels, its box " + shown(r));
    }
    drawn.push_back({path, r});
  }
  auto within = [](const std::string& path, const std::string& root) {
    return path == root || under(path, root);
  };
  // Whether the content lets `above` cover `below`.
  auto declared = [&](const std::string& above, const std::string& below) {
    for (const std::string& o : over)
      if (within(above, o) && !within(below, o)) return true;
    for (const std::string& p : plates) {
      const std::string parent = p.substr(0, p.rfind('/'));
      if (within(below, p) && under(above, parent) && !within(above, p)) return true;
    }
    return false;
  };
  for (size_t j = 0; j < drawn.size(); ++j)
    for (size_t i = 0; i < j; ++i) {
      const Drawn& below = drawn[i];
      const Drawn& above = drawn[j];
      if (!overlap(below.rect, above.rect)) continue;
      if (under(below.path, above.path)) {
        out.push_back(below.path + " is drawn under its own " + above.path);
        continue;
      }
      if (under(above.path, below.path) || declared(above.path, below.path)) continue;
      out.push_back(above.path + " " + shown(above.rect) + " overlaps " + below.path + " " +
                    shown(below.rect));
    }
  return out;
}

// The check itself, on a hand-made layout of a 1000 x 500 screen with a notch of 50 on the left:
// each kind of fault is named once, and what the content declares passes.
TEST(ScreenLayout, TheCheckNamesEachFaultAndLetsWhatIsDeclaredPass) {
  TextMeasure measure;
  ASSERT_TRUE(measure.ready()) << "install fonts-wqy-microhei (scripts/setup)";
  const Json layout = Json::parse(R"([
    {"path": "C/Notch", "kind": "Button", "rect": [20, 10, 100, 40]},
    {"path": "C/Off", "kind": "Image", "rect": [950, 480, 100, 40]},
    {"path": "C/Plain", "kind": "Widget", "rect": [-500, -500, 10, 10]},
    {"path": "C/Empty", "kind": "Image", "rect": [-500, -500, 10, 10], "fill": 0},
    {"path": "C/Clear", "kind": "Text", "text": "x", "font": 20, "rect": [-500, -500, 10, 10], "alpha": 0},
    {"path": "C/Catch", "kind": "Button", "rect": [210, 210, 10, 10], "alpha": 0},
    {"path": "C/World", "kind": "HealthBar", "rect": [-500, -500, 10, 10], "world": true},
    {"path": "C/A", "kind": "Button", "rect": [100, 100, 100, 100]},
    {"path": "C/B", "kind": "Button", "rect": [150, 150, 100, 100]},
    {"path": "C/Panel", "kind": "Image", "rect": [120, 120, 300, 200], "overlap": "over"},
    {"path": "C/Panel/Box", "kind": "Image", "rect": [130, 130, 280, 180], "overlap": "under"},
    {"path": "C/Panel/Title", "kind": "Text", "text": "OK", "font": 20, "rect": [140, 280, 100, 30]},
    {"path": "C/Panel/Card/Name", "kind": "Text", "text": "x", "font": 20, "rect": [300, 200, 50, 30]},
    {"path": "C/Panel/Card", "kind": "Button", "rect": [290, 190, 80, 80]},
    {"path": "C/Late", "kind": "Image", "rect": [400, 300, 50, 50]},
    {"path": "C/Label", "kind": "Text", "text": "a rather long label", "font": 20, "rect": [600, 100, 40, 30]},
    {"path": "C/Tall", "kind": "Text", "text": "two\nlines", "font": 20, "rect": [600, 200, 100, 30]},
    {"path": "C/Backdrop", "kind": "Image", "rect": [0, 0, 1000, 500], "fullScreen": true, "overlap": "over"}
  ])");
  const std::vector<std::string> found = faults(layout, {1000, 500, {50, 0, 0, 0}}, measure);
  const char* const expected[] = {
      "C/Notch [20, 10, 100, 40] is outside the safe area [50, 0, 950, 500]",
      "C/Off [950, 480, 100, 40] is outside the safe area",
      "C/B [150, 150, 100, 100] overlaps C/A",
      "C/B [150, 150, 100, 100] overlaps C/Catch",
      "C/Panel/Card/Name is drawn under its own C/Panel/Card",
      "C/Late [400, 300, 50, 50] overlaps C/Panel [",
      "C/Late [400, 300, 50, 50] overlaps C/Panel/Box [",
      "C/Label \"a rather long label\" is",
      "C/Tall \"two\nlines\" is",
  };
  std::string all;
  for (const std::string& f : found) all += "\n  " + f;
  EXPECT_EQ(found.size(), std::size(expected)) << all;
  for (const char* e : expected)
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [&](const std::string& f) { return f.find(e) != std::string::npos; }),
              1)
        << e << all;
}

// One screen, reached in a driver: its name and how to get there from the previous one.
struct Screen {
  const char* name;
  std::function<void(driver::Driver&)> reach;
};

void line(driver::Driver& d, const std::string& json) { d.runLine(Json::parse(json)); }

// Kills `count` bots, each by the next: kill messages in the feed, scores on the leaderboard.
void killBots(driver::Driver& d, int count) {
  std::vector<std::string> bots;
  for (const engine::ObjectRef& o : d.world().findAllWithTag("Player"))
    if (o->name().rfind("Bot", 0) == 0) bots.push_back(o->path());
  for (int i = 0; i + 1 < static_cast<int>(bots.size()) && i < count; ++i)
    line(d, R"({"send": {"to": ")" + bots[i] +
                R"(", "message": "ReceiveDamage", "arg": {"owner": ")" + bots[i + 1] +
                R"(", "dmg": 100000}}})");
}

std::vector<Screen> menuScreens() {
  return {{"menu",
           [](driver::Driver& d) {
             line(d, R"({"load": "Menu"})");
             line(d, R"({"frames": 2})");
             line(d, std::string(R"({"input": {"Canvas/NickField": ")") + kNickname + R"("}})");
           }},
          {"menu-settings", [](driver::Driver& d) {
             line(d, R"({"click": "Canvas/SettingsBtn"})");
             line(d, R"({"frames": 2})");
           }}};
}

std::vector<Screen> matchScreens() {
  return {
      {"match-start",
       [](driver::Driver& d) {
         // From the menu, as the game goes: the publisher bridge comes with it, in host mode.
         line(d, R"({"host": {"platformName": "VIVO"}})");
         line(d, R"({"seed": 7})");
         line(d, std::string(R"({"set_text": ["name", ")") + kNickname + R"("]})");
         line(d, R"({"load": "Menu"})");
         line(d, R"({"frames": 2})");
         line(d, R"({"load": "Game"})");
         Json roster = Json::array({{{"isPlayer", true}, {"name", kNickname}}});
         for (const char* name : kRosterNames) roster.push_back({{"name", name}});
         d.runLine({{"set", {{"GM.bts", roster}}}});
         line(d, R"({"frames": 30})");
         killBots(d, 3);
         line(d, R"({"frames": 3})");
       }},
      {"match-hud",
       [](driver::Driver& d) {
         line(d, R"({"click": "Canvas/StartPnl/Respawn"})");
         line(d, R"({"frames": 10})");
         killBots(d, 4);
         line(d, R"({"frames": 3})");
       }},
      {"match-feedback",
       [](driver::Driver& d) {
         // Off the arena with the way back shown, a pickup's text afloat and the edge flashing.
         line(d, R"({"place": {"Player": [600, 3, 0]}})");
         line(d, R"({"frames": 2})");
         line(d, R"({"spawn": "Drop_uzi", "at": "Player"})");
         line(d, R"({"frames": 3})");
         line(
             d,
             R"({"send": {"to": "Player", "message": "ReceiveDamage", "arg": {"owner": "Player", "dmg": 1}}})");
         line(d, R"({"frames": 2})");
       }},
      {"match-left-handed",
       [](driver::Driver& d) {
         line(d, R"({"set_int": ["settings.leftHanded", 1]})");
         line(d, R"({"set_int": ["settings.showFps", 1]})");
         line(d, R"({"frames": 40})");
       }},
      {"reward-dialog",
       [](driver::Driver& d) {
         line(d, R"({"set_int": ["settings.leftHanded", 0]})");
         line(d, R"({"click": "AdsCanvas/RewardBtn"})");
         line(d, R"({"frames": 2})");
       }},
      {"loop-dialog",
       [](driver::Driver& d) {
         line(d, R"({"click": "AdEmpty/CustomCanvas/Panel/RewardDialog/Button_No"})");
         line(d, R"({"call": "AdEmpty.ShowLoopDialog"})");
         line(d, R"({"frames": 2})");
       }},
      {"pause",
       [](driver::Driver& d) {
         line(d, R"({"click": "AdEmpty/CustomCanvas/Panel/LoopDialog/Button_No"})");
         line(d, R"({"click": "Canvas/Pause"})");
         line(d, R"({"frames": 2})");
       }},
      {"pause-settings",
       [](driver::Driver& d) {
         line(d, R"({"click": "Canvas/PausePnl/Settings"})");
         line(d, R"({"frames": 2})");
       }},
      {"results",
       [](driver::Driver& d) {
         line(d, R"({"call": "SettingsPanel.Close"})");
         line(d, R"({"click": "Canvas/PausePnl/Resume"})");
         line(d, R"({"frames": 2})");
         // Killed by the bot with the longest name, which the panel then names.
         std::string killer;
         for (const engine::ObjectRef& o : d.world().findAllWithTag("Player"))
           if (o->name().rfind("Bot", 0) == 0) killer = o->path();
         line(d, R"({"send": {"to": "Player", "message": "ReceiveDamage", "arg": {"owner": ")" +
                     killer + R"(", "dmg": 100000}}})");
         line(d, R"({"frames": 3})");
       }},
      {"shop-stickers",
       [](driver::Driver& d) {
         line(d, R"({"click": "Canvas/LosePnl/Shop"})");
         line(d, R"({"frames": 2})");
       }},
      {"shop-ammo",
       [](driver::Driver& d) {
         line(d, R"({"click": "Canvas/Shop/Tab1"})");
         line(d, R"({"set": {"GM._money": 1000}})");
         line(d, R"({"click": "Canvas/Shop/Ammo/Ammo1/Buy"})");  // the others lock
         line(d, R"({"frames": 2})");
         line(d, R"({"click": "Canvas/Shop/Ammo/Ammo0/Lock/Why"})");  // and say why
         line(d, R"({"frames": 2})");
       }},
      {"shop-backgrounds",
       [](driver::Driver& d) {
         line(d, R"({"click": "Canvas/Shop/Tab2"})");
         line(d, R"({"frames": 2})");
       }},
      {"ad-video",
       [](driver::Driver& d) {
         line(d, R"({"click": "Canvas/Shop/Close"})");
         standin::AdScreen::open(d.world(), "Rewarded video (stand-in)", 3, true);
         line(d, R"({"frames": 2})");
       }},
      {"ad-interstitial", [](driver::Driver& d) {
         d.world().findByPath("HostAdScreen")->getComponent<standin::AdScreen>()->close(false);
         line(d, R"({"frames": 2})");
         standin::AdScreen::open(d.world(), "Interstitial advertisement (stand-in)", 3, false);
         line(d, R"({"frames": 2})");
       }}};
}

// The screen drawn by the window's painter, saved as a BMP.
void saveShot(engine::World& world, const std::string& file) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(
      0, world.screen().width(), world.screen().height(), 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (renderer) {
    platform::Painter painter(renderer,
                              engine::SpriteCatalogue::forContent(world.contentDir(), &world.log()),
                              world.contentDir() + "/resources/art");
    painter.draw(engine::buildDrawList(world, painter.catalogue()));
    std::string error;
    if (!platform::saveScreenshot(renderer, file, &error)) ADD_FAILURE() << file << ": " << error;
    SDL_DestroyRenderer(renderer);
  }
  if (target) SDL_FreeSurface(target);
}

TEST(ScreenLayout, EveryScreenHoldsOnEveryPhoneAndTabletShape) {
  TextMeasure measure;
  ASSERT_TRUE(measure.ready()) << "install fonts-wqy-microhei (scripts/setup)";
  const char* shots = std::getenv("ARENA_LAYOUT_SHOTS");
  for (const auto& flow : {menuScreens(), matchScreens()}) {
    driver::Driver d;
    for (const Screen& s : flow) {
      SCOPED_TRACE(s.name);
      ASSERT_NO_THROW(s.reach(d));
      for (const Shape& shape : kShapes) {
        d.world().screen().setSize(shape.width, shape.height);
        d.world().screen().setSafeArea(shape.insets);
        // What a behaviour places itself (the off-arena marker) follows the screen at the next
        // frame, as it does in play.
        line(d, R"({"frames": 1})");
        const Json layout = d.dumpWords().at("layout")(d);
        const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        std::string all;
        for (const std::string& f : faults(layout, shape, measure)) all += "\n  " + f;
        EXPECT_TRUE(all.empty()) << where << " " << s.name << ":" << all;
        if (shots) saveShot(d.world(), std::string(shots) + "/" + s.name + "-" + where + ".png");
      }
    }
  }
}

}  // namespace
