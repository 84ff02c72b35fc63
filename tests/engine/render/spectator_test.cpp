/*
 * Checks that a spectator turns the scene's view into one centred on each tagged object in turn
 * and zoomed, while the camera itself stays as it was.
 */
#include "engine/render/spectator.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "support/test_world.h"

using namespace engine;

TEST(SpectatorView, FollowsCombatantsInTurnZoomsWithinLimitsAndLeavesTheSceneAlone) {
  TestWorld t;
  World& w = t.world;
  ObjectRef cam = w.create("Main Camera");
  cam->setPosition({1, 50, 2});
  cam->addComponent<Camera>()->orthographicSize = 20;
  ObjectRef a = w.create("a"), b = w.create("b"), other = w.create("other");
  a->setTag("Player");
  b->setTag("Player");
  a->setPosition({10, 3, 20});
  b->setPosition({-5, 3, 7});
  // Has no tag, so the turn must go from b back to the scene without stopping here.
  other->setPosition({99, 0, 99});

  Spectator s("Player");
  View scene = View::of(w);
  EXPECT_EQ(s.apply(scene).centre, scene.centre);
  s.followNext(w);
  // x and z come from a, but the height stays the scene's 50, not a's 3.
  EXPECT_EQ(s.apply(scene).centre, (Vec3{10, 50, 20}));
  s.followNext(w);
  EXPECT_EQ(s.apply(scene).centre, (Vec3{-5, 50, 7}));
  s.followNext(w);  // after the last: the scene's camera again
  EXPECT_FALSE(s.following());
  EXPECT_EQ(s.apply(scene).centre, scene.centre);

  s.followNext(w);
  w.destroy(a);
  t.frames(1);
  EXPECT_EQ(s.apply(View::of(w)).centre, scene.centre);  // gone: back to the scene's view
  s.followNext(w);
  EXPECT_EQ(s.apply(scene).centre, (Vec3{-5, 50, 7}));

  s.zoom(1);
  // One step in scales 20 by 0.8; the limits reached below, 2.5 and 160, are an eighth of 20 and
  // eight times it.
  EXPECT_FLOAT_EQ(s.apply(scene).orthographicSize, 16);
  s.zoom(100);
  EXPECT_FLOAT_EQ(s.apply(scene).orthographicSize, 2.5f);
  s.zoom(-200);
  EXPECT_FLOAT_EQ(s.apply(scene).orthographicSize, 160);
  s.reset();
  EXPECT_FLOAT_EQ(s.apply(scene).orthographicSize, 20);
  EXPECT_EQ(cam->position(), (Vec3{1, 50, 2}));
  EXPECT_FLOAT_EQ(cam->getComponent<Camera>()->orthographicSize, 20);
}
