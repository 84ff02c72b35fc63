/*
 * Covers the main behaviour of widgets, buttons, text fields, input, audio and the main camera in
 * short scenarios, each in its own test world. Effects of bindings are read from a spy component's
 * hit count and from the journal, which these tests reach through static calls and do not clear.
 * Lines written while components are added therefore stay in front of the ones a test causes.
 * Input and audio come from the world's own services, and key presses advance with its frames.
 */
#include <gtest/gtest.h>

#include "engine/services/audio.h"
#include "engine/services/input.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "support/test_world.h"

using namespace engine;

// The anchors give a span of the parent, size is added to it, and the pivot decides which point of
// the box position moves. With the 20-pixel margin, 1280 - 40 gives a width of 1240, centred on
// 640, so the left edge is 640 - 620 = 20.
TEST(Widgets, RectangleFromAnchorsPivotAndSize) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  } cases[] = {
      // Centred fixed-size box.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      // Top-left corner, pivot at its own top-left, moved 10 right and 10 down.
      {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 40}, {10, 670, 200, 40}},
      // Stretched over the whole screen with a 20-pixel margin.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1240, 680}},
      // Bottom edge strip.
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 1280, 60}},
  };
  TestWorld t;
  for (const auto& c : cases) {
    ObjectRef o = t.world.create("w");
    auto* w = o->addComponent<Widget>();
    w->anchorMin = c.anchorMin;
    w->anchorMax = c.anchorMax;
    w->pivot = c.pivot;
    w->position = c.position;
    w->size = c.size;
    Rect r = w->screenRect(1280, 720);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
  // A child widget lays out inside its parent's rectangle.
  ObjectRef panel = t.world.create("panel");
  auto* p = panel->addComponent<Widget>();
  p->size = {200, 100};
  ObjectRef child = t.world.create("child", panel);
  auto* c = child->addComponent<Widget>();
  c->anchorMin = {0, 0};
  c->anchorMax = {1, 1};
  c->size = {0, 0};
  Rect r = c->screenRect(1280, 720);
  // The panel is centred on the 1280-wide screen, so its left edge is 640 - 100 = 540. The child
  // stretches over it with no extra size and must get the same edge and width.
  EXPECT_FLOAT_EQ(r.x, 540);
  EXPECT_FLOAT_EQ(r.width, 200);
}

TEST(Widgets, ValuesAreClampedOnEveryWrite) {
  TestWorld t;
  ObjectRef o = t.world.create("bar");
  auto* bar = o->addComponent<HealthBar>();
  bar->setMinValue(0);
  bar->setMaxValue(100);
  bar->setValue(140);
  EXPECT_EQ(bar->value(), 100);
  bar->setValue(-5);
  EXPECT_EQ(bar->value(), 0);
  bar->setValue(80);
  bar->setMaxValue(50);  // shrinking the range pulls the value in
  EXPECT_EQ(bar->value(), 50);
  bar->setMaxValue(200);
  // The earlier 80 is not remembered: narrowing overwrote it with 50, and widening the range gives
  // nothing back.
  EXPECT_EQ(bar->value(), 50);
  auto* img = o->addComponent<Image>();
  img->setFillAmount(1.5f);
  EXPECT_EQ(img->fillAmount(), 1);
  img->setFillAmount(-1);
  EXPECT_EQ(img->fillAmount(), 0);
}

TEST(Widgets, ButtonRunsItsBindingsOnlyWhenClickable) {
  TestWorld t;
  ObjectRef target = t.world.create("target");
  auto* spy = target->addComponent<TestSpy>();
  ObjectRef canvas = t.world.create("canvas");
  ObjectRef b = t.world.create("button", canvas);
  auto* button = b->addComponent<Button>();
  // The braces fill a binding in the order target, kind, operation, argument kind, int, text, so
  // the int and the text are spelled out even where the argument kind ignores them.
  button->onClick.push_back({target, "TestSpy", "Hit", Binding::ArgKind::None, 0, ""});
  button->onClick.push_back({target, "TestSpy", "HitBy", Binding::ArgKind::Int, 10, ""});
  button->onClick.push_back({target, "", "Say", Binding::ArgKind::Text, 0, "hi"});
  button->onClick.push_back({target, "TestSpy", "Missing", Binding::ArgKind::None, 0, ""});
  button->onClick.push_back({{}, "TestSpy", "Hit", Binding::ArgKind::None, 0, ""});
  // The last two bindings cannot run, one for its unknown operation and one for its empty target.
  // They neither stop the others nor make the click count as failed, and the hits come to 1 + 10.
  EXPECT_TRUE(button->click());
  EXPECT_EQ(spy->hits, 11);
  // Only the last line is compared, since the journal also holds what the spy wrote when it was
  // added.
  EXPECT_EQ(Journal::lines().back(), "spy.say:hi");
  canvas->setActive(false);  // a parent hidden hides the button
  EXPECT_FALSE(button->click());
  canvas->setActive(true);
  button->interactable = false;
  EXPECT_FALSE(button->click());
  button->interactable = true;
  button->setEnabled(false);
  EXPECT_FALSE(button->click());
  // Still the count of the first click, so none of the three refused clicks ran a binding.
  EXPECT_EQ(spy->hits, 11);
}

TEST(Widgets, InputFieldNotifiesWithItsText) {
  TestWorld t;
  ObjectRef target = t.world.create("target");
  target->addComponent<TestSpy>();
  ObjectRef f = t.world.create("field");
  auto* field = f->addComponent<InputField>();
  field->characterLimit = 3;
  field->onValueChanged.push_back({target, "TestSpy", "Say", Binding::ArgKind::Text, 0, ""});
  field->onEndEdit.push_back({target, "TestSpy", "Say", Binding::ArgKind::Text, 0, ""});
  field->type("Жук-9");
  EXPECT_EQ(field->text, "Жук");
  field->endEdit();
  // The first two lines come from adding the spy. Then come the change and the end of editing,
  // both with the text already cut to three characters.
  EXPECT_EQ(Journal::joined(), "spy.awake spy.enable spy.say:Жук spy.say:Жук");
}

TEST(Input, AxesClampAndKeysLastOneFrame) {
  TestWorld t;
  Input& in = t.world.input();
  in.setAxis("Horizontal", 3);
  EXPECT_EQ(in.axis("Horizontal"), 1);
  in.setAxis("Horizontal", 0);
  EXPECT_EQ(in.axis("Horizontal"), 0);
  EXPECT_EQ(in.axis("Unknown"), 0);
  // A press is not visible at once: it shows after the next frame starts and is gone one frame
  // later, so code that polls once per frame sees it exactly once.
  in.pressKey("U");
  EXPECT_FALSE(in.keyDown("U"));
  t.frames(1);
  EXPECT_TRUE(in.keyDown("U"));
  t.frames(1);
  EXPECT_FALSE(in.keyDown("U"));
  t.world.screen().setSize(720, 1280);
  // Orientation follows from the size alone: 720 wide by 1280 high is taller than wide.
  EXPECT_EQ(t.world.screen().orientation(), Screen::Orientation::Portrait);
}

TEST(Audio, RecordsClipPositionVolumeAndGlobalVolume) {
  TestWorld t;
  Audio& a = t.world.audio();
  // A global volume above 1 is held to 1.
  a.setVolume(2);
  EXPECT_EQ(a.volume(), 1);
  a.setVolume(0.25f);
  a.playClipAtPoint(AudioClip{{"shot", 0, 0}}, {1, 2, 3}, 0.5f);
  // ASSERT stops the test here if nothing was recorded, because the lines below index the first
  // entry.
  ASSERT_EQ(a.played().size(), 1u);
  EXPECT_EQ(a.played()[0].clip, "shot");
  EXPECT_EQ(a.played()[0].position, (Vec3{1, 2, 3}));
  EXPECT_EQ(a.played()[0].volume, 0.5f);
  // The two volumes are recorded apart and not multiplied: the clip keeps its 0.5, and 0.25 is the
  // global volume in force when it was played.
  EXPECT_EQ(a.played()[0].globalVolume, 0.25f);
}

// The tagged camera wins although it was created second. Once its object is hidden the untagged
// one takes over, so the result can change without any camera being added or removed.
TEST(Camera, MainPrefersTheTaggedCamera) {
  TestWorld t;
  EXPECT_EQ(Camera::main(t.world), nullptr);
  ObjectRef a = t.world.create("a");
  auto* ca = a->addComponent<Camera>();
  ObjectRef b = t.world.create("b");
  b->setTag("MainCamera");
  auto* cb = b->addComponent<Camera>();
  EXPECT_EQ(Camera::main(t.world), cb);
  b->setActive(false);
  EXPECT_EQ(Camera::main(t.world), ca);
}
