// What a game may change on a stick while it plays: its opacity scales every part drawn and
// nothing else, and a new layout (moved to the other side, grown) takes presses where it now
// is, measures the value against its new radius, and leaves a finger that holds it in charge.
#include "engine/ui/virtual_stick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/input.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/widget_drawing.h"
#include "support/test_world.h"

using namespace engine;

namespace {

// A 1000 x 500 screen with one stick anchored to the lower left, centre (150, 150), radius 100.
struct VirtualStickTest : ::testing::Test {
  TestWorld t;
  World& w = t.world;
  Input& in = w.input();
  VirtualStick* stick = nullptr;
  const InputEvent::Device touch = InputEvent::Device::Touch;

  VirtualStickTest() {
    w.screen().setSize(1000, 500);
    stick = w.create("Stick")->addComponent<VirtualStick>();
    stick->anchorMin = stick->anchorMax = {0, 0};
    stick->position = {150, 150};
    stick->size = {200, 200};
    stick->radius = 100;
    stick->color = {1, 1, 1, 0.4f};
  }
  std::vector<float> drawnAlphas() {
    std::vector<float> out;
    for (const DrawCommand& c :
         buildDrawList(w, SpriteCatalogue::parse(R"({"sprites": {}})")).commands)
      if (c.source == stick->object()) out.push_back(c.color.a);
    return out;
  }
};

TEST_F(VirtualStickTest, OpacityScalesTheAlphaOfEveryPartDrawnHeldWithinZeroToOne) {
  const std::vector<float> full = drawnAlphas();
  ASSERT_EQ(full.size(), 3u);  // base, rim, knob
  struct Case {
    float opacity, factor;
  };
  const Case cases[] = {{0.5f, 0.5f},
                        {0.2f, 0.2f},
                        {1, 1},
                        {0, 0},
                        {1.7f, 1},
                        {-3, 0},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& k : cases) {
    stick->opacity = k.opacity;
    const std::vector<float> drawn = drawnAlphas();
    ASSERT_EQ(drawn.size(), full.size());
    for (size_t i = 0; i < drawn.size(); ++i)
      EXPECT_FLOAT_EQ(drawn[i], full[i] * k.factor) << "opacity " << k.opacity << " part " << i;
  }
  // Opacity is only looks: a see-through stick still takes a finger.
  stick->opacity = 0;
  in.pointerDown(1, {200, 150}, touch);
  t.frames(1);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f);
}

TEST_F(VirtualStickTest, ANewLayoutTakesPressesWhereItIsAndMeasuresByItsNewRadius) {
  // Mirrored to the lower right and grown by half: centre (850, 150), radius 150.
  stick->anchorMin = stick->anchorMax = {1, 0};
  stick->position = {-150, 150};
  stick->size = {300, 300};
  stick->radius = 150;
  in.pointerDown(1, {200, 150}, touch);  // where it was
  t.frames(1);
  EXPECT_FALSE(stick->held());
  in.pointerUp(1, {200, 150}, touch);
  in.pointerDown(2, {925, 150}, touch);  // 75 pixels right of the new centre
  t.frames(1);
  EXPECT_TRUE(stick->held());
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f);

  // Laid out again while held: the finger keeps it, measured from the centre of the moment.
  stick->size = {200, 200};
  stick->radius = 100;
  in.pointerMove(2, {900, 100}, touch);
  t.frames(1);
  EXPECT_EQ(stick->pointer(), 2);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), -0.5f);
}

}  // namespace
