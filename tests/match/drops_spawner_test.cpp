// Pickups around the player: where and how they lie, and a match that has no pickup templates.
#include <gtest/gtest.h>

#include <memory>

#include "combat/player_controller.h"
#include "engine/api/math.h"
#include "engine/api/services.h"
#include "match/gm.h"

namespace {
struct GameWorld {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  GameWorld() {
    world->random().setSeed(21);
    world->loadSceneNow("Game");
    gm().bot = {};  // no bots: nothing but the player and its pickups
    frames(1);
  }
  GM& gm() { return *GM::Inst(*world); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step(0.02);
  }
};
}  // namespace

TEST(DropsSpawner, PickupsLieFlatAtHeightFourUnderTheContainerWithin95OfThePlayer) {
  GameWorld g;
  g.gm().Respawner();
  engine::GameObject& player = *g.gm().playerTransform;
  g.frames(50 * 6);  // six seconds: twelve pickups, none expired yet
  engine::GameObject& container = *g.gm().dropsContainer;
  ASSERT_EQ(container.childCount(), 12);
  EXPECT_EQ(g.gm().dropsCount, 12);
  const engine::Quat flat = engine::Quat::euler(90, 0, 0);
  for (const engine::ObjectRef& d : container.children()) {
    EXPECT_TRUE(d->compareTag("drops"));
    EXPECT_FLOAT_EQ(d->position().y, 4.0f);
    EXPECT_NEAR(std::fabs(engine::dot(d->rotation(), flat)), 1.0f, 1e-5f);
    const float dist = std::sqrt(GM::sqrDist(d->position(), player.position()));
    EXPECT_LE(dist, 95.0f + 1e-3f);
  }
}

TEST(DropsSpawner, WithoutPickupTemplatesNothingIsSpawned) {
  GameWorld g;
  g.gm().drops.clear();
  g.gm().Respawner();
  g.frames(100);
  EXPECT_EQ(g.gm().dropsCount, 0);
  EXPECT_EQ(g.gm().dropsContainer->childCount(), 0);
}
