// A painter that repaints only what changed since the last frame, against one that paints every
// frame whole: over frames that move, add, drop, recolour, reorder and cover commands, both
// pictures must be the same pixel for pixel, and the first must repaint less than the screen.
#include <SDL.h>
#include <gtest/gtest.h>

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
    int differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const auto* pa = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
        const auto* pb = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
        differ += (pa[x] & 0xffffff) != (pb[x] & 0xffffff);
      }
    EXPECT_EQ(differ, 0) << "pixels unlike the whole repaint's after step " << step;
  }
  const platform::Painter::Repaints& r = changes.painter->repaints();
  EXPECT_EQ(r.frames, static_cast<int64_t>(steps.size()) + 1);
  EXPECT_LT(r.whole, r.frames / 2) << "most frames repaint only their changes";
  EXPECT_LT(r.pixels, (r.frames - r.whole) * kW * kH / 2);
  EXPECT_EQ(whole.painter->repaints().whole, r.frames);
}

}  // namespace
