#include "ui/arena_marker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/api/render.h"
#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/ui/input_router.h"
#include "match/gm.h"

using namespace engine;

namespace {

// The Game scene at 1280 x 720 with the human player's combatant, no bots; its arena is the
// square from (-250, -250) to (250, 250) and its marker the canvas's last child.
struct MarkerWorld {
  std::unique_ptr<World> world = std::make_unique<World>();
  MarkerWorld() {
    world->random().setSeed(3);
    world->screen().setSize(1280, 720);
    world->loadSceneNow("Game");
    gm().bot = {};
    world->step(0.02);
    gm().Respawner();
    world->step(0.02);
  }
  GM& gm() { return *GM::Inst(*world); }
  GameObject& player() { return *gm().playerTransform.get(); }
  Image& marker() { return *world->findByPath("Canvas/ArenaMarker")->getComponent<Image>(); }
};

}  // namespace

TEST(ArenaMarker, OutsideTheArenaPointsHomeFromTheSafeAreasEdge) {
  MarkerWorld m;
  struct Case {
    const char* where;
    Vec3 at;
    SafeArea safe;
    bool shown;
  };
  const Case cases[] = {
      {"in the middle", {0, 3, 0}, {}, false},
      {"just inside", {249, 3, -249}, {}, false},
      {"east of it", {600, 3, 0}, {}, true},
      {"north-west of it", {-400, 3, 300}, {}, true},
      {"south, under a notch at the top", {20, 3, -260}, {120, 50, 0, 60}, true},
      {"west, beside a notch on the right", {-300, 3, 20}, {0, 0, 100, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    m.world->screen().setSafeArea(c.safe);
    m.player().setPosition(c.at);
    for (int i = 0; i < 60; ++i) m.world->step(0.02);  // the camera catches up
    Image& marker = m.marker();
    ASSERT_EQ(marker.enabled(), c.shown);
    if (!c.shown) continue;
    // On the line from the player's place on the screen toward the arena's middle, its whole
    // rectangle in the safe area, touching its inner edge on one side.
    const Vec3 p = m.player().position();
    const Vec2 home = Vec2{-p.x, -p.z} * (1 / std::hypot(p.x, p.z));
    const Vec2 from = Camera::main(*m.world)->worldToScreen(p, 1280, 720);
    const Vec2 at = marker.screenPosition();
    const Vec2 along = at - from;
    EXPECT_NEAR(along.x * home.y - along.y * home.x, 0, 1.0f);
    EXPECT_GT(along.x * home.x + along.y * home.y, 0);
    const Rect r = marker.screenRect();
    EXPECT_GE(r.x, c.safe.left);
    EXPECT_GE(r.y, c.safe.bottom);
    EXPECT_LE(r.x + r.width, 1280 - c.safe.right);
    EXPECT_LE(r.y + r.height, 720 - c.safe.top);
    const float keep = 0.5f * std::hypot(r.width, r.height) + 0.25f * r.width;
    const float gap = std::min({at.x - c.safe.left, at.y - c.safe.bottom,
                                1280 - c.safe.right - at.x, 720 - c.safe.top - at.y});
    EXPECT_NEAR(gap, keep, 0.5f);
    // Turned to point home.
    const Vec3 right = marker.gameObject().rotation() * Vec3::right();
    EXPECT_NEAR(right.x, home.x, 1e-3f);
    EXPECT_NEAR(right.y, home.y, 1e-3f);
    // A press on it goes through to what is under it.
    EXPECT_NE(widgetAt(*m.world, at), &marker);
  }
  // Paused, or with the combatant gone, the marker goes too.
  m.world->screen().setSafeArea({});
  m.player().setPosition({600, 3, 0});
  m.world->step(0.02);
  EXPECT_TRUE(m.marker().enabled());
  m.gm().PauseGame();
  m.world->step(0.02);
  EXPECT_FALSE(m.marker().enabled());
  m.gm().ResumeGame();
  m.world->step(0.02);
  EXPECT_TRUE(m.marker().enabled());
  m.world->destroy(m.gm().playerTransform);
  m.world->step(0.02);
  m.world->step(0.02);
  EXPECT_FALSE(m.marker().enabled());
}
