// The frame-rate read-out counts real frame time: it reads true at any frame rate, goes on while
// the game is paused, survives frames of no length and hitches, and is empty while switched off.
#include "ui/fps_label.h"

#include <gtest/gtest.h>

#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "support/test_world.h"

namespace {

struct FpsLabelTest : ::testing::Test {
  TestWorld t;
  engine::World& w = t.world;
  engine::Text* text = nullptr;
  FpsLabelTest() {
    engine::ObjectRef o = w.create("Fps");
    text = o->addComponent<engine::Text>();
    o->addComponent<FpsLabel>()->label = text;
    w.store().setInt("settings.showFps", 1);
  }
};

TEST_F(FpsLabelTest, ShowsTheFramesOfEachHalfSecondOfRealTime) {
  struct Case {
    double dt;
    int frames;
    const char* shows;
  };
  const Case cases[] = {
      {1.0 / 60, 30, "FPS 60"},
      {1.0 / 30, 15, "FPS 30"},
      {0.25, 2, "FPS 4"},
      {2.0, 1, "FPS 1"},  // one hitch longer than the interval
  };
  for (const Case& k : cases) {
    t.frames(k.frames, k.dt);
    EXPECT_EQ(text->text, k.shows) << k.dt;
  }
}

TEST_F(FpsLabelTest, CountsOnWhilePausedAndThroughFramesOfNoLength) {
  w.setTimeScale(0);
  t.frames(10, 0);  // nothing to divide by yet
  EXPECT_EQ(text->text, "");
  t.frames(20, 0.025);
  EXPECT_EQ(text->text, "FPS 60");  // 30 frames in 0.5 s
}

TEST_F(FpsLabelTest, SwitchedOffTheLabelIsEmptyAndSwitchedOnItStartsAfresh) {
  t.frames(30, 1.0 / 60);
  EXPECT_EQ(text->text, "FPS 60");
  w.store().setInt("settings.showFps", 0);
  t.frames(1, 1.0 / 60);
  EXPECT_EQ(text->text, "");
  t.frames(25, 1.0 / 60);
  w.store().setInt("settings.showFps", 1);
  t.frames(29, 1.0 / 60);
  EXPECT_EQ(text->text, "");  // the frames while off do not count
  t.frames(1, 1.0 / 60);
  EXPECT_EQ(text->text, "FPS 60");
}

}  // namespace
