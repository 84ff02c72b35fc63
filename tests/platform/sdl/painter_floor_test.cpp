// The painter's tiled floor and discs, drawn by the software renderer onto an off-screen surface
// and read back: tiles keep their place on the floor wherever the floor moves (counted from its
// corner, or from the point it names, as an endless floor does), tints and translucency apply,
// nothing spills outside the floor or the disc.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_catalogue.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"

namespace fs = std::filesystem;
using engine::Color;
using engine::DrawCommand;

namespace {

constexpr int kW = 200, kH = 120;
constexpr int kTile = 16;  // pixels per tile unless a case says; the image is 8 x 8 in quarters
constexpr SDL_Color kBackground{20, 30, 40, 255};
constexpr SDL_Color kQuarter[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}},     // top row
                                      {{0, 0, 255, 255}, {255, 255, 0, 255}}};  // bottom row

struct PainterFloorTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("arena-floor-" + std::to_string(::getpid()));
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::Painter> painter;

  void SetUp() override {
    fs::create_directories(dir);
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(art, nullptr);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        SDL_Color c = kQuarter[y / 4][x / 4];
        SDL_Rect px{x, y, 1, 1};
        SDL_FillRect(art, &px, SDL_MapRGBA(art->format, c.r, c.g, c.b, 255));
      }
    ASSERT_EQ(SDL_SaveBMP(art, (dir / "quarters.bmp").c_str()), 0);
    SDL_FreeSurface(art);
    target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    painter = std::make_unique<platform::Painter>(
        renderer, engine::SpriteCatalogue::parse(R"({"sprites": {}})"), dir.string());
  }
  void TearDown() override {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    fs::remove_all(dir);
  }

  // Paints the commands and reads the frame back; pixels are addressed y down, as SDL does.
  SDL_Surface* paint(std::vector<DrawCommand> commands) {
    engine::DrawList list;
    list.view.screenWidth = kW;
    list.view.screenHeight = kH;
    list.view.background = {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f,
                            1};
    list.commands = std::move(commands);
    painter->draw(list);
    return platform::readPixels(renderer);
  }
  static SDL_Color at(SDL_Surface* s, int x, int y) {
    Uint32 p =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
  }
  static bool near(SDL_Color a, SDL_Color b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }
};

DrawCommand floor(float left, float bottomUp, float w, float h, Color color, int tile,
                  std::optional<engine::Vec2> from = {}) {
  DrawCommand c;
  c.tileOrigin = from;
  c.image = "quarters";
  c.size = {w, h};
  c.centre = {left + w / 2, bottomUp + h / 2};
  c.tile = static_cast<float>(tile);
  c.color = color;
  return c;
}

SDL_Color mix(SDL_Color over, SDL_Color under, float a, Color tint) {
  auto one = [&](Uint8 o, Uint8 u, float t) {
    return static_cast<Uint8>(std::lround(o * t * a + u * (1 - a)));
  };
  return {one(over.r, under.r, tint.r), one(over.g, under.g, tint.g), one(over.b, under.b, tint.b),
          255};
}

TEST_F(PainterFloorTest, TilesCountFromTheFloorsBottomLeftWhereverItIsAndNothingSpills) {
  struct Case {
    float left, bottom, w, h;  // the floor in the list's pixels, y up
    Color color;
    int tile = kTile;
    std::optional<engine::Vec2> from = std::nullopt;  // where tiles count from, if not the corner
  };
  const Case cases[] = {
      {0, 0, kW, kH, Color::white()},              // the whole screen
      {-37, -50, 400, 300, Color::white()},        // larger than the screen, off its corner
      {-36.6f, -49.4f, 400, 300, Color::white()},  // the same, half a pixel along
      {30, 20, 100, 60, Color::white()},           // inside the screen, background around
      {150, 90, 200, 200, Color::white()},         // hanging off the top-right
      {-5, 7, 90, 50, {1, 0.5f, 0.25f, 1}},        // tinted
      {10, 10, 120, 80, {1, 1, 1, 0.5f}},          // translucent over the background
      {-5, 7, 90, 50, {0.5f, 1, 1, 1}},            // another tint at a place seen before
      // Grown over the whole screen, the tiles still counted from the floor's own corner: off
      // the screen, on it, and so far off that it no longer fits an int's pixels.
      {-10, -10, 220, 140, Color::white(), kTile, engine::Vec2{-1003.2f, 2011.7f}},
      {-10, -10, 220, 140, Color::white(), kTile, engine::Vec2{57.3f, 41.8f}},
      {-10, -10, 220, 140, Color::white(), kTile, engine::Vec2{-3.2e7f, 5.0e7f}},
  };
  for (const Case& k : cases) {
    SDL_Surface* shot = paint({floor(k.left, k.bottom, k.w, k.h, k.color, k.tile, k.from)});
    ASSERT_NE(shot, nullptr);
    int x0 = static_cast<int>(std::lround(k.left));
    int top = kH - static_cast<int>(std::lround(k.bottom + k.h));
    int bottom = kH - static_cast<int>(std::lround(k.bottom));
    int x1 = x0 + static_cast<int>(k.w);
    // The tiles' phase: a whole number of tiles from where they are counted.
    long long px = x0, py = bottom;
    if (k.from) {
      px = std::llround(static_cast<double>(k.from->x));
      py = kH - std::llround(static_cast<double>(k.from->y));
    }
    int wrong = 0, checked = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        bool inside = x >= x0 && x < x1 && y >= top && y < bottom;
        bool edge = x == x0 - 1 || x == x0 || x == x1 - 1 || x == x1 || y == top - 1 || y == top ||
                    y == bottom - 1 || y == bottom;
        if (edge) continue;
        SDL_Color want = kBackground;
        if (inside) {
          // A quarter's outer fourth blends with its neighbours when scaled.
          int t = k.tile, q = t / 2;
          int u = static_cast<int>(((x - px) % t + t) % t);
          int v = static_cast<int>(((y - py) % t + t) % t);
          auto blended = [&](int p) { return p % q < q / 4 || p % q >= q - q / 4; };
          if (blended(u) || blended(v)) continue;
          want = mix(kQuarter[v / q][u / q], kBackground, k.color.a, k.color);
        }
        ++checked;
        if (!near(at(shot, x, y), want, 4) && ++wrong <= 3) {
          SDL_Color got = at(shot, x, y);
          ADD_FAILURE() << "floor at " << k.left << "," << k.bottom << ": pixel " << x << "," << y
                        << " is " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                        << ", wanted " << int(want.r) << "," << int(want.g) << "," << int(want.b);
        }
      }
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(wrong, 0) << "floor at " << k.left << "," << k.bottom;
    SDL_FreeSurface(shot);
  }
}

TEST_F(PainterFloorTest, DiscsAndRimsCoverTheirBandOnly) {
  struct Case {
    float radius, rim;
    float filledFrom, filledTo;  // distances from the centre that must be covered
  };
  const Case cases[] = {{30, 0, 0, 29}, {30, 6, 25, 29}, {3, 0, 0, 2}, {40, 39.5f, 1, 39}};
  for (const Case& k : cases) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Circle;
    c.centre = {100, 60};
    c.radius = k.radius;
    c.rim = k.rim;
    c.color = {1, 1, 1, 1};
    SDL_Surface* shot = paint({c});
    ASSERT_NE(shot, nullptr);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        float d = std::hypot(x + 0.5f - 100, y + 0.5f - 60);
        bool filled = d >= k.filledFrom && d <= k.filledTo;
        bool empty = d > k.radius + 1 || (k.rim > 0 && d < k.radius - k.rim - 1);
        if (filled) wrong += !near(at(shot, x, y), {255, 255, 255, 255});
        if (empty) wrong += !near(at(shot, x, y), kBackground);
      }
    EXPECT_EQ(wrong, 0) << "radius " << k.radius << " rim " << k.rim;
    SDL_FreeSurface(shot);
  }
}

}  // namespace
