#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "engine/physics/collider.h"
#include "weapons/destroyer.h"
#include "weapons/drop_controller.h"

using engine::ObjectRef;

TEST(Pickup, ExpiresAfterTenSecondsAndLowersTheCount) {
  CombatWorld w;
  w.gm->dropsCount = 7;
  ObjectRef drop = w.spawn("Drop_ak", {50, 4, 50});
  w.seconds(9.9);
  EXPECT_TRUE(drop);
  EXPECT_EQ(w.gm->dropsCount, 7);
  w.seconds(0.2);
  EXPECT_FALSE(drop);
  EXPECT_EQ(w.gm->dropsCount, 6);
}

TEST(Pickup, TakenPickupNeverLowersTheCount) {
  CombatWorld w;
  w.gm->dropsCount = 5;
  ObjectRef pack = w.spawn("HP", {0, 4, 0});
  w.seconds(3);
  BasePlayer* p = combatant(w, "player", 50);
  p->gameObject().setLayer(w.world.sceneSettings().layerIndex("Body"));
  p->gameObject().addComponent<engine::BoxCollider>()->size = {4, 6, 4};
  p->gameObject().setPosition({0, 3, 0});
  w.frames(2);
  EXPECT_FALSE(pack);
  EXPECT_EQ(p->HP(), 100);  // 50 + 100, clamped
  w.seconds(10);
  EXPECT_EQ(w.gm->dropsCount, 5);
}

// Taken in the frame its ten seconds run out: the pickup is still there until the frame ends,
// so its expiry runs and lowers the count.
TEST(Pickup, TakenInItsLastFrameStillLowersTheCount) {
  CombatWorld w;
  w.gm->dropsCount = 5;
  BasePlayer* p = combatant(w, "player", 50);
  p->gameObject().setLayer(w.world.sceneSettings().layerIndex("Body"));
  p->gameObject().addComponent<engine::BoxCollider>()->size = {4, 6, 4};
  p->gameObject().setPosition({60, 3, 60});
  ObjectRef pack = w.spawn("HP", {0, 4, 0});
  const double expiry = w.world.time().time + DropController::kLifetime;
  while (w.world.time().time + 0.02 < expiry - 1e-3) w.frames(1);
  ASSERT_TRUE(pack);
  p->gameObject().setPosition({0, 3, 0});
  w.frames(1);
  EXPECT_FALSE(pack);
  EXPECT_EQ(p->HP(), 100);  // taken
  EXPECT_EQ(w.gm->dropsCount, 4);
}

TEST(Pickup, LiesOnWhilePaused) {
  CombatWorld w;
  ObjectRef drop = w.spawn("Drop_grenade", {0, 4, 0});
  w.seconds(5);
  w.world.setTimeScale(0);
  w.seconds(20);
  EXPECT_TRUE(drop);
  w.world.setTimeScale(1);
  w.seconds(5.1);
  EXPECT_FALSE(drop);
  EXPECT_EQ(w.gm->dropsCount, -1);  // an event counter: this pickup was never counted in
}

TEST(Destroyer, RemovesInTheFifthQuarterSecondFrame) {
  CombatWorld w;
  ObjectRef o = w.world.create("blast");
  o->addComponent<Destroyer>();
  w.frames(1, 0.25);  // the start frame counts too: one step of 0.25
  for (int frame = 2; frame <= 4; ++frame) {
    w.frames(1, 0.25);
    EXPECT_TRUE(o) << "frame " << frame;
  }
  w.frames(1, 0.25);
  EXPECT_FALSE(o);
}
