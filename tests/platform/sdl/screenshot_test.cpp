// One frame of a small scene through the software renderer onto an off-screen surface (no
// display needed), read back and checked pixel by pixel.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/world_renderers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_drawing.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"
#include "support/test_world.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;
constexpr Color kBackground{0.2f, 0.3f, 0.4f, 1};

struct Rgb {
  int r, g, b;
};

// A 320 x 180 frame under a camera at the origin that sees 9 units up: 10 pixels per unit.
struct ScreenshotTest : ::testing::Test {
  TestWorld t;
  World& w = t.world;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* shot = nullptr;
  std::unique_ptr<platform::Painter> painter;

  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    painter = std::make_unique<platform::Painter>(
        renderer,
        SpriteCatalogue::parse(
            R"({"standIns": {"Player": "body"}, "sprites": {"block": {"size": [2, 2]}}})"),
        "/nonexistent");
    w.screen().setSize(kW, kH);
    ObjectRef cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    auto* c = cam->addComponent<Camera>();
    c->orthographicSize = 9;
    c->background = kBackground;
  }
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }

  void render() {
    painter->draw(buildDrawList(w, painter->catalogue()));
    shot = platform::readPixels(renderer);
    ASSERT_NE(shot, nullptr) << SDL_GetError();
  }
  // The pixel at (x, y) counted from the bottom-left, as the engine counts.
  Rgb at(int x, int y) const {
    auto* row = static_cast<const uint8_t*>(shot->pixels) + (kH - 1 - y) * shot->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
            static_cast<int>(p & 255)};
  }
  static Rgb rgb(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
  }
  static bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }
  int differentFromBackground(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += !near(at(x, y), rgb(kBackground), 8);
    return n;
  }
};

TEST_F(ScreenshotTest, TheFrameShowsTheBackgroundSpritesStandInsAndWidgets) {
  ObjectRef green = w.create("Green");
  green->setPosition({8, 3, 4});
  auto* sr = green->addComponent<SpriteRenderer>();
  sr->sprite.name = "block";
  sr->color = {0, 1, 0, 1};
  ObjectRef bot = w.create("bot");
  bot->setTag("Player");
  bot->setPosition({-8, 3, -4});
  ObjectRef canvas = w.create("Canvas");
  auto* bar = w.create("Bar", canvas)->addComponent<Image>();
  bar->color = {1, 0, 0, 1};
  bar->anchorMin = bar->anchorMax = bar->pivot = {0, 0};
  bar->size = {100, 10};
  bar->setFillAmount(0.5f);
  render();

  EXPECT_TRUE(near(at(0, kH - 1), rgb(kBackground)));
  EXPECT_TRUE(near(at(kW - 1, kH - 1), rgb(kBackground)));
  // World (8, 4) is pixel (240, 130): world x to screen x, world z to screen up.
  EXPECT_TRUE(near(at(240, 130), {0, 255, 0}));
  EXPECT_TRUE(near(at(231, 121), {0, 255, 0}));
  EXPECT_TRUE(near(at(240, 50), rgb(kBackground)));  // not mirrored onto world z = -4
  // The stand-in disc of a combatant without art at world (-8, -4), its facing line up (+z).
  EXPECT_TRUE(near(at(70, 45), rgb(standInColor("bot"))));
  EXPECT_TRUE(near(at(80, 60), {255, 255, 255}));
  // Half of the bar is filled from the left.
  EXPECT_TRUE(near(at(10, 5), {255, 0, 0}));
  EXPECT_TRUE(near(at(80, 5), rgb(kBackground)));
}

TEST_F(ScreenshotTest, TextInCyrillicAndChineseDrawsWithTheFont) {
  ASSERT_TRUE(painter->text().ready()) << "install fonts-wqy-microhei (scripts/setup)";
  TTF_Font* font = painter->text().font(18);
  ASSERT_NE(font, nullptr);
  for (Uint32 ch : {0x41FU /* П */, 0x436U /* ж */, 0x4F60U /* 你 */, 0x7EA7U /* 级 */})
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << std::hex << ch;

  ObjectRef canvas = w.create("Canvas");
  auto* text = w.create("Label", canvas)->addComponent<Text>();
  text->text = "Привет 你好";
  text->fontSize = 18;
  text->color = {1, 1, 1, 1};
  text->anchorMin = text->anchorMax = text->pivot = {0, 1};
  text->size = {200, 30};
  ObjectRef nik = w.create("Nik");
  nik->setPosition({0, 0, -5});
  auto* label = nik->addComponent<TextMesh>();
  label->text = "等级: 1";
  render();

  int top = differentFromBackground(0, kH - 30, 200, kH);
  EXPECT_GT(top, 100);
  EXPECT_GT(differentFromBackground(120, 30, 200, 50), 30);  // the label around (160, 40)
  EXPECT_EQ(differentFromBackground(0, 60, 100, 110), 0);    // and nothing where nothing is
  // White glyphs: some pixels are (nearly) pure white.
  bool white = false;
  for (int y = kH - 30; y < kH && !white; ++y)
    for (int x = 0; x < 200 && !white; ++x) white = near(at(x, y), {255, 255, 255}, 10);
  EXPECT_TRUE(white);
}

TEST_F(ScreenshotTest, AFieldsLineStaysInsideTheBoxWithTheCaretAfterIt) {
  ASSERT_TRUE(painter->text().ready()) << "install fonts-wqy-microhei (scripts/setup)";
  auto frame = [&](const std::string& text, bool caret = true) {
    if (shot) SDL_FreeSurface(shot);
    DrawList list;
    list.view = View::of(w);
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.color = {0, 0, 0, 1};
    c.text = text;
    c.fontSize = 24;
    c.valign = VerticalAlign::Middle;
    c.box = {20, 60, 150, 40};
    c.singleLine = true;
    c.caret = caret;
    list.commands.push_back(c);
    painter->draw(list);
    shot = platform::readPixels(renderer);
    ASSERT_NE(shot, nullptr) << SDL_GetError();
  };
  // Far wider than the box: one line, nothing left of the box, the caret at its right edge.
  frame("WWWWWWWWWWWWWWWWWWWWWWWW");
  EXPECT_EQ(differentFromBackground(0, 0, 20, kH), 0);
  EXPECT_EQ(differentFromBackground(176, 0, kW, kH), 0);
  EXPECT_EQ(differentFromBackground(0, 0, kW, 60), 0);  // no second line below
  EXPECT_EQ(differentFromBackground(0, 100, kW, kH), 0);
  EXPECT_GT(differentFromBackground(171, 70, 174, 90), 30);  // the caret: 2 x 20 pixels
  // Not typed into: its start shows, cut at the box's right edge.
  frame("WWWWWWWWWWWWWWWWWWWWWWWW", false);
  EXPECT_GT(differentFromBackground(20, 70, 26, 90), 10);
  EXPECT_EQ(differentFromBackground(0, 0, 20, kH), 0);
  EXPECT_EQ(differentFromBackground(171, 0, kW, kH), 0);
  // Short: the caret just after the text, then nothing.
  frame("Ann");
  const int right = 20 + [&] {
    int w = 0, h = 0;
    TTF_SizeUTF8(painter->text().font(24), "Ann", &w, &h);
    return w;
  }();
  EXPECT_GT(differentFromBackground(right, 70, right + 4, 90), 30);
  EXPECT_EQ(differentFromBackground(right + 5, 0, kW, kH), 0);
  // Empty: the caret alone, at the box's left edge.
  frame("");
  EXPECT_GT(differentFromBackground(20, 70, 24, 90), 30);
  EXPECT_EQ(differentFromBackground(25, 0, kW, kH), 0);
}

}  // namespace
