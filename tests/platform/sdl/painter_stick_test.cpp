// A see-through stick on the window: the painter blends each part by the alpha the draw list
// gives it, so a stick at half opacity lets twice as much of the floor through.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/input.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/virtual_stick.h"
#include "engine/ui/widget_drawing.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"
#include "support/test_world.h"

namespace {

constexpr int kW = 200, kH = 120;

TEST(PainterStick, TheStickBlendsOverTheFloorByItsOpacity) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    const auto catalogue = engine::SpriteCatalogue::parse(R"({"sprites": {}})");
    platform::Painter painter(renderer, catalogue, "");
    TestWorld t;
    t.world.screen().setSize(kW, kH);
    auto* stick = t.world.create("Stick")->addComponent<engine::VirtualStick>();
    stick->anchorMin = stick->anchorMax = {0, 0};
    stick->position = {60, 60};
    stick->size = {100, 100};
    stick->radius = 50;
    stick->color = {1, 1, 1, 0.8f};
    // 35 pixels right of the centre: the base only, clear of the knob and the rim.
    auto red = [&](float opacity) {
      stick->opacity = opacity;
      painter.draw(engine::buildDrawList(t.world, catalogue));
      SDL_Surface* shot = platform::readPixels(renderer);
      EXPECT_NE(shot, nullptr);
      if (!shot) return std::pair<int, int>{};
      auto at = [&](int x, int y) {
        Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) +
                                                   y * shot->pitch)[x];
        return static_cast<int>((p >> 16) & 0xff);
      };
      std::pair<int, int> out{at(95, kH - 60), at(kW - 5, 5)};  // the stick, the floor
      SDL_FreeSurface(shot);
      return out;
    };
    for (float opacity : {1.0f, 0.5f, 0.0f}) {
      auto [seen, floor] = red(opacity);
      const float a = 0.8f * 0.5f * opacity;  // the base's alpha
      EXPECT_NEAR(seen, std::lround(255 * a + floor * (1 - a)), 3) << "opacity " << opacity;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
