// Frames of the Game scene through the painter onto an off-screen surface (no display needed):
// beyond the arena the floor still fills the frame, and a HUD text stays readable over world
// drawings of its own colour under it (a health pack's white plate under the white leaderboard,
// a blast's bright flare under the yellow kill feed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/api/render.h"
#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "engine/ui/widget_drawing.h"
#include "match/gm.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

struct MatchFrameTest : ::testing::Test {
  std::unique_ptr<World> world = std::make_unique<World>();
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::Painter> painter;

  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    world->random().setSeed(5);
    world->screen().setSize(kW, kH);
    world->loadSceneNow("Game");
    gm().bot = {};  // no bots: nothing wanders into the frame
    world->step(0.02);
    gm().Respawner();
    world->step(0.02);
    painter = std::make_unique<platform::Painter>(renderer,
                                                  SpriteCatalogue::forContent(world->contentDir()),
                                                  world->contentDir() + "/resources/art");
    ASSERT_TRUE(painter->text().ready()) << "install fonts-wqy-microhei (scripts/setup)";
  }
  void TearDown() override {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  GM& gm() { return *GM::Inst(*world); }
  // The player at a floor point, the camera settled over it.
  void standAt(Vec3 p) {
    gm().playerTransform->setPosition(p);
    for (int i = 0; i < 60; ++i) world->step(0.02);
  }
  platform::OwnedSurface frame() {
    painter->draw(buildDrawList(*world, painter->catalogue()));
    return platform::OwnedSurface(platform::readPixels(renderer));
  }
  // Brightness of the pixel at (x, y), y from the bottom as the engine counts.
  static int luma(SDL_Surface* s, int x, int y) {
    const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                     (kH - 1 - y) * s->pitch)[x];
    return (((p >> 16) & 255) * 3 + ((p >> 8) & 255) * 6 + (p & 255)) / 10;
  }
};

TEST_F(MatchFrameTest, BeyondTheArenaTheFloorStillFillsTheFrame) {
  // The arena ends at x = 250; 600 is what walking right for 20 seconds reaches.
  standAt({600, 3, 0});
  platform::OwnedSurface shot = frame();
  ASSERT_TRUE(shot);
  const Color bg = Camera::main(*world)->background;
  const Uint32 clear = (static_cast<Uint32>(std::lround(bg.r * 255)) << 16) |
                       (static_cast<Uint32>(std::lround(bg.g * 255)) << 8) |
                       static_cast<Uint32>(std::lround(bg.b * 255));
  int cleared = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) +
                                                       y * shot->pitch)[x];
      cleared += (p & 0xffffff) == clear;
    }
  EXPECT_EQ(cleared, 0) << "pixels showing the void instead of the floor";
}

TEST_F(MatchFrameTest, AHudTextReadsOverAWorldDrawingOfItsOwnColourUnderIt) {
  standAt({0, 3, 0});
  gm().DisplayKillingInfo("Вася", "小明");
  world->step(0.02);
  GameObject* feed = gm().floatStatsContainer.get();
  ASSERT_NE(feed, nullptr);
  ASSERT_FALSE(feed->children().empty());
  struct Case {
    const char* what;
    Text* label;
    const char* drawing;  // the template laid under it
    Vec2 at;              // where, as a point of the label's box (0..1 from its bottom-left)
  };
  Text* board = world->findByPath("Canvas/LiderBoard")->getComponent<Text>();
  Text* message = feed->children().back()->getComponent<Text>();
  const Case cases[] = {{"a health pack under the leaderboard", board, "HP", {0.25f, 0.93f}},
                        {"a blast under the kill feed", message, "GrenadeBoom", {0.5f, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.label, nullptr);
    ASSERT_FALSE(c.label->text.empty());
    const Rect box = c.label->screenRect();
    const Vec2 point{box.x + box.width * c.at.x, box.y + box.height * c.at.y};
    const Vec3 floor = View::of(*world).screenToWorld(point, 4);
    ObjectRef drawing = world->instantiate(world->resources().loadTemplate(c.drawing), floor,
                                           Quat::euler(90, 0, 0));
    ASSERT_TRUE(drawing);
    platform::OwnedSurface with = frame();
    const std::string text = c.label->text;
    c.label->text.clear();
    platform::OwnedSurface without = frame();
    c.label->text = text;
    ASSERT_TRUE(with && without);
    // Where the drawing is bright, the text over it must still show as dark edges.
    int bright = 0, shown = 0;
    for (int y = static_cast<int>(point.y) - 20; y < static_cast<int>(point.y) + 20; ++y)
      for (int x = static_cast<int>(point.x) - 40; x < static_cast<int>(point.x) + 40; ++x) {
        if (x < 0 || y < 0 || x >= kW || y >= kH || luma(without.get(), x, y) < 170) continue;
        ++bright;
        shown += luma(with.get(), x, y) < 90;
      }
    EXPECT_GT(bright, 100) << "the drawing lies under the text";
    EXPECT_GT(shown, 20) << "of " << bright << " bright pixels under the text";
    world->destroy(drawing);
    world->step(0.02);
  }
}

}  // namespace
