#include <gtest/gtest.h>

#include "engine/core/scene_settings.h"

using namespace engine;

TEST(ArenaOutline, TellsPointsInsideFromOutsideAndGivesItsMiddle) {
  ArenaSettings square;
  square.outline = {{-250, -250}, {250, -250}, {250, 250}, {-250, 250}};
  // An L: the notch at the top right is outside, though inside the extent.
  ArenaSettings ell;
  ell.outline = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
  struct Case {
    const ArenaSettings* arena;
    Vec2 point;
    bool inside;
  };
  const Case cases[] = {
      {&square, {0, 0}, true},       {&square, {249.9f, -249.9f}, true},
      {&square, {250.1f, 0}, false}, {&square, {600, 0}, false},
      {&square, {0, -251}, false},   {&ell, {5, 15}, true},
      {&ell, {15, 5}, true},         {&ell, {15, 15}, false},
      {&ell, {-1, 5}, false},        {&ell, {5, 25}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.arena->contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  EXPECT_EQ(square.centre(), (Vec2{0, 0}));
  EXPECT_EQ(ell.centre(), (Vec2{10, 10}));
  // Without an outline nothing is inside, and the middle is the origin.
  ArenaSettings none;
  EXPECT_FALSE(none.contains({0, 0}));
  EXPECT_EQ(none.centre(), (Vec2{0, 0}));
  none.outline = {{0, 0}, {1, 1}};
  EXPECT_FALSE(none.contains({0.5f, 0.5f}));
}
