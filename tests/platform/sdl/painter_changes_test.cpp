// A painter that repaints only what changed since the last frame, against one that paints every
// frame whole: over frames that move, add, drop, recolour, reorder and cover commands, both
// pictures must be the same pixel for pixel, and the first must repaint less than the screen.
// The same for a view that moves, where the first scrolls its window's picture with the world
// and repaints what came into view and what does not move with the world.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_catalogue.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/text_cache.h"

namespace {

using engine::DrawCommand;
using Kind = DrawCommand::Kind;
constexpr int kW = 240, kH = 160;

struct Canvas {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  std::unique_ptr<platform::Painter> painter = std::make_unique<platform::Painter>(
      renderer,
      engine::SpriteCatalogue::parse(R"({"sprites": {"box": {"size": [1, 1], "shape": "crate"}}})"),
      "/nonexistent", platform::kDefaultFontFile);
  ~Canvas() {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
};

// How many pixels of two same-sized 32-bit pictures differ in colour (alpha left out).
int pixelsThatDiffer(const SDL_Surface& a, const SDL_Surface& b) {
  int differ = 0;
  for (int y = 0; y < a.h; ++y) {
    const auto* pa = static_cast<const Uint32*>(a.pixels) + y * a.pitch / 4;
    const auto* pb = static_cast<const Uint32*>(b.pixels) + y * b.pitch / 4;
    for (int x = 0; x < a.w; ++x) differ += (pa[x] & 0xffffff) != (pb[x] & 0xffffff);
  }
  return differ;
}

DrawCommand rect(float x, float y, float w, float h, engine::Color c) {
  DrawCommand d;
  d.centre = {x, y};
  d.size = {w, h};
  d.color = c;
  return d;
}
DrawCommand sprite(float x, float y, float size, float angle) {
  DrawCommand d = rect(x, y, size, size, {1, 1, 1, 1});
  d.image = "box";
  d.angle = angle;
  return d;
}
DrawCommand disc(float x, float y, float r, engine::Color c) {
  DrawCommand d;
  d.kind = Kind::Circle;
  d.centre = {x, y};
  d.radius = r;
  d.color = c;
  return d;
}
DrawCommand line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color c) {
  DrawCommand d;
  d.kind = Kind::Line;
  d.from = a;
  d.to = b;
  d.width = width;
  d.color = c;
  return d;
}
DrawCommand text(const std::string& s, float x, float y, engine::Color c) {
  DrawCommand d;
  d.kind = Kind::Text;
  d.text = s;
  d.fontSize = 16;
  d.color = c;
  d.outline = 2;
  d.box = {x, y, 120, 30};
  return d;
}

TEST(PainterChangesTest, RepaintingOnlyTheChangesGivesTheWholeRepaintsPicture) {
  Canvas changes, whole;
  ASSERT_TRUE(whole.painter->text().ready()) << "install fonts-wqy-microhei (scripts/setup)";
  whole.painter->repaintOnlyChanges(false);
  const engine::Color grey{0.3f, 0.3f, 0.35f, 1}, red{0.9f, 0.1f, 0.1f, 1},
      glass{0.2f, 0.6f, 1, 0.4f}, shade{0, 0, 0, 0.5f};
  // Each frame's list from the one before it.
  const std::vector<std::function<void(std::vector<DrawCommand>&)>> steps = {
      [](auto&) {},                                            // nothing changes
      [](auto& l) { l[2].centre.x += 7; },                     // the sprite moves
      [&](auto& l) { l.push_back(disc(60, 40, 18, glass)); },  // a disc added on top
      [](auto& l) { l[1].color.a = 0.7f; },                    // a panel fades
      [](auto& l) { l[4].text = "Score 13"; },                 // a label changes
      [](auto& l) { std::swap(l[2], l[3]); },                  // two swap places
      [&](auto& l) { l.insert(l.begin() + 1, rect(120, 80, 240, 160, grey)); },  // covers all
      [](auto& l) { l.erase(l.begin() + 1); },                                   // and goes again
      [](auto& l) { l[2].angle += 40; },                                         // the sprite turns
      [](auto& l) { l.pop_back(); },                                             // the disc goes
      [](auto& l) { l[5].to.y -= 30; },                                          // a line swings
      [](auto& l) {
        l[4].centre = {-400, 80};
      },  // off the screen
  };
  std::vector<DrawCommand> list = {rect(120, 80, 240, 160, {0.15f, 0.2f, 0.1f, 1}),
                                   rect(70, 110, 90, 50, shade),
                                   sprite(150, 60, 40, 20),
                                   disc(190, 120, 25, red),
                                   text("Score 12", 20, 120, {1, 1, 1, 1}),
                                   line({10, 10}, {200, 70}, 3, {1, 1, 0, 0.8f})};
  for (size_t step = 0; step <= steps.size(); ++step) {
    if (step > 0) steps[step - 1](list);
    engine::DrawList frame;
    frame.view.screenWidth = kW;
    frame.view.screenHeight = kH;
    frame.commands = list;
    changes.painter->draw(frame);
    whole.painter->draw(frame);
    platform::OwnedSurface a(platform::readPixels(changes.renderer));
    platform::OwnedSurface b(platform::readPixels(whole.renderer));
    EXPECT_EQ(pixelsThatDiffer(*a, *b), 0)
        << "pixels unlike the whole repaint's after step " << step;
  }
  const platform::Painter::Repaints& r = changes.painter->repaints();
  EXPECT_EQ(r.frames, static_cast<int64_t>(steps.size()) + 1);
  EXPECT_LT(r.whole, r.frames / 2) << "most frames repaint only their changes";
  EXPECT_LT(r.pixels, (r.frames - r.whole) * kW * kH / 2);
  EXPECT_EQ(whole.painter->repaints().whole, r.frames);
}

// Two hidden windows on SDL's dummy driver, whose software renderers draw into the windows'
// own pictures (which only a window has to scroll): one scrolls whenever it can, the other
// paints every frame whole.
struct TwoWindows {
  static constexpr int kW = 240, kH = 160;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("arena-scroll-" + std::to_string(::getpid()));
  SDL_Window* windows[2] = {};
  SDL_Renderer* renderers[2] = {};
  std::unique_ptr<platform::Painter> painters[2];
  bool videoStarted = false;

  // False, with the failure said, when SDL cannot make them.
  bool open() {
    std::filesystem::create_directories(dir);
    // A tile whose every pixel differs from its neighbours, so that a floor a pixel off shows.
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!art) return false;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        SDL_Rect px{x, y, 1, 1};
        SDL_FillRect(art, &px,
                     SDL_MapRGBA(art->format, static_cast<Uint8>(x * 16),
                                 static_cast<Uint8>(y * 16), (x * 7 + y * 3) % 256, 255));
      }
    const bool saved = SDL_SaveBMP(art, (dir / "sand.bmp").c_str()) == 0;
    SDL_FreeSurface(art);
    if (!saved) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_VideoInit("dummy") != 0) return false;
    videoStarted = true;
    for (int i = 0; i < 2; ++i) {
      windows[i] = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
      if (!windows[i]) return false;
      renderers[i] = SDL_CreateRenderer(windows[i], -1, SDL_RENDERER_SOFTWARE);
      if (!renderers[i]) return false;
      painters[i] = std::make_unique<platform::Painter>(
          renderers[i],
          engine::SpriteCatalogue::parse(
              R"({"sprites": {"box": {"size": [1, 1], "shape": "crate"}}})"),
          dir.string(), platform::kDefaultFontFile);
    }
    painters[0]->scrolling(platform::Painter::Scrolling::Always);
    painters[1]->repaintOnlyChanges(false);
    return true;
  }
  ~TwoWindows() {
    // The first painter's text cache started the font library, which it ends.
    for (int i = 1; i >= 0; --i) {
      painters[i].reset();
      if (renderers[i]) SDL_DestroyRenderer(renderers[i]);
      if (windows[i]) SDL_DestroyWindow(windows[i]);
    }
    if (videoStarted) SDL_VideoQuit();
    std::filesystem::remove_all(dir);
  }
};

// A frame of a world seen from a view moved by `camera` pixels (the world moves the other way),
// under a HUD that stays on the screen.
struct Scene {
  engine::Vec2 camera{};
  std::string score = "Score 12";
  bool crate = false;

  engine::DrawList frame() const {
    engine::DrawList l;
    l.view.screenWidth = TwoWindows::kW;
    l.view.screenHeight = TwoWindows::kH;
    l.view.orthographicSize = 20;  // 4 pixels a unit
    l.view.centre = {camera.x / 4, 0, camera.y / 4};
    const engine::Vec2 at{-camera.x, -camera.y};
    auto world = [&](DrawCommand c) {
      c.centre = {c.centre.x + at.x, c.centre.y + at.y};
      c.from = {c.from.x + at.x, c.from.y + at.y};
      c.to = {c.to.x + at.x, c.to.y + at.y};
      c.box.x += at.x;
      c.box.y += at.y;
      if (c.tileOrigin) c.tileOrigin = engine::Vec2{c.tileOrigin->x + at.x, c.tileOrigin->y + at.y};
      l.commands.push_back(c);
    };
    // The floor covers the view wherever it is; its tiles are the world's.
    DrawCommand floor = rect(120, 80, 240, 160, {1, 1, 1, 1});
    floor.image = "sand";
    floor.tile = 16;
    floor.tileOrigin = engine::Vec2{3.25f + at.x, -5.5f + at.y};
    l.commands.push_back(floor);
    // A patch of floor whose tiles fall elsewhere than the floor's.
    DrawCommand patch = rect(180.75f, 120, 80, 60, {0.8f, 0.9f, 1, 1});
    patch.image = "sand";
    patch.tile = 12;
    patch.tileOrigin = engine::Vec2{1.6f, 2.35f};
    world(patch);
    world(rect(100, 20, 60, 6, {0.2f, 0.2f, 0.25f, 1}));
    world(sprite(60, 50, 24, 0));
    world(sprite(190, 40, 30, 35));
    // Discs and lines at eight fractions of a pixel: moved by a fraction, some of their rows
    // move by one pixel more than others.
    for (int k = 0; k < 8; ++k) {
      const float n = static_cast<float>(k), f = 0.13f * n;
      world(disc(20 + 28 * n + f, 95 + f, 9.1f + 0.37f * n, {0.9f, 0.1f, 0.1f, 0.6f}));
      if (k % 2 == 0)
        world(line({10 + 30 * n + f, 140 + f}, {50 + 30 * n, 122 + 2 * f}, 3, {1, 1, 0, 0.8f}));
    }
    if (crate) world(sprite(120, 120, 20, 0));
    DrawCommand name = text("Bot 7", 30, 80, {1, 1, 1, 1});
    name.layer = engine::DrawLayer::Labels;
    world(name);
    DrawCommand panel = rect(70, 130, 90, 40, {0, 0, 0, 0.5f});
    panel.layer = engine::DrawLayer::Screen;
    l.commands.push_back(panel);
    DrawCommand stick = disc(200, 30, 24, {1, 1, 1, 0.3f});
    stick.layer = engine::DrawLayer::Screen;
    l.commands.push_back(stick);
    DrawCommand label = text(score, 30, 125, {1, 1, 0.2f, 1});
    label.layer = engine::DrawLayer::Screen;
    l.commands.push_back(label);
    return l;
  }
};

TEST(PainterChangesTest, ScrollingWithTheViewGivesTheWholeRepaintsPicture) {
  TwoWindows w;
  ASSERT_TRUE(w.open()) << SDL_GetError();
  ASSERT_TRUE(w.painters[1]->text().ready()) << "install fonts-wqy-microhei (scripts/setup)";
  constexpr int kW = TwoWindows::kW, kH = TwoWindows::kH;
  // Each frame's scene from the one before it.
  const std::vector<std::function<void(Scene&)>> steps = {
      [](Scene& s) { s.camera.x += 3; },  // whole pixels, one way
      [](Scene& s) {
        s.camera = {s.camera.x - 2, s.camera.y + 5};
      },                                     // and both ways
      [](Scene& s) { s.camera.x += 1.5f; },  // half a pixel
      [](Scene& s) {
        s.camera = {s.camera.x + 0.25f, s.camera.y - 0.75f};
      },                                      // fractions
      [](Scene& s) { s.camera.y -= 0.25f; },  // less than one
      [](Scene& s) {
        s.camera.x -= 9;
        s.score = "Score 13";
      },  // the HUD changes as well
      [](Scene& s) {
        s.camera.y += 4;
        s.crate = true;
      },                                    // something comes
      [](Scene& s) { s.camera.x += 190; },  // most of the screen
      [](Scene& s) { s.camera.y -= 400; },  // past the screen
      [](Scene& s) {
        s.camera.x -= 2;
        s.crate = false;
      },              // and something goes
      [](Scene&) {},  // the view stays
  };
  Scene scene;
  for (size_t step = 0; step <= steps.size(); ++step) {
    if (step > 0) steps[step - 1](scene);
    const engine::DrawList frame = scene.frame();
    for (auto& p : w.painters) {
      p->draw(frame);
      p->present();
    }
    platform::OwnedSurface a(platform::readPixels(w.renderers[0]));
    platform::OwnedSurface b(platform::readPixels(w.renderers[1]));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(pixelsThatDiffer(*a, *b), 0)
        << "pixels unlike the whole repaint's after step " << step;
  }
  const platform::Painter::Repaints& r = w.painters[0]->repaints();
  // Every move but the one past the screen scrolls; the fractional ones too.
  EXPECT_GE(r.scrolled, 8);
  EXPECT_LT(r.pixels, r.scrolled * kW * kH * 7 / 10);
}

}  // namespace
