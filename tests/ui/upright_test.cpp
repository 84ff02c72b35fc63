#include "ui/upright.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace engine;

TEST(Upright, LabelsStayUnturnedWhileTheParentTurns) {
  TestWorld t;
  ObjectRef body = t.world.create("body");
  ObjectRef hud = t.world.create("hud", body);
  hud->setLocalPosition({0, 0, 2});  // above the body on screen
  hud->addComponent<Upright>();
  body->setEulerAngles({0, 90, 0});
  t.frames(1);
  EXPECT_NEAR(hud->eulerAngles().y, 0, 1e-3);
  // Its placement still follows the parent; only the turn is undone.
  EXPECT_NEAR(hud->position().x, 2, 1e-4);
}
