/*
 * Checks the UI layer and the camera through a real world built afresh by each test: widget
 * geometry, clamped values, bindings, buttons, text fields and picking the main camera. Bindings
 * are observed through spy components, which count hits and write lines to the world's journal. A
 * click travels from the button through its bindings to the spies, then to listeners added in
 * code. Adding a component writes journal lines too, so tests that compare the whole journal clear
 * it after setup and before the action they measure.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/data.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

using namespace engine;

namespace {

struct Record {
  int32_t dmg = 0;
  template <class A>
  void fields(A& a) {
    a("dmg", dmg);
  }
};

// A kind derived from the spy, to reach operations through a base kind's name, and one
// operation that takes a record, which no binding can carry.
class LoudSpy : public TestSpy {
  ENGINE_KIND(LoudSpy)
 public:
  // Only Take is described here. Hit, HitBy and Say come from the base kind, yet the tests also
  // call HitBy under the name LoudSpy, so a lookup by the derived kind has to include inherited
  // operations.
  static void describe(KindBuilder<LoudSpy>& k) { k.op("Take", &LoudSpy::Take); }
  void Take(Record r) { hits += r.dmg; }
};

}  // namespace

// Naming TestSpy as the base is what lets a binding that asks for TestSpy find a LoudSpy
// component.
ENGINE_REGISTER(LoudSpy, TestSpy)

namespace {

// NaN compares false with everything, so a clamp made of plain less-than tests can let it through.
// The clamping tests write it on purpose.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Makes a new object per call and sets all five layout inputs, so no result depends on a widget's
// defaults. An empty parent leaves the widget with none above it, and it is then laid out against
// the screen.
Widget* placeWidget(World& w, ObjectRef parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                    Vec2 position, Vec2 size) {
  auto* widget = w.create("w", parent)->addComponent<Widget>();
  widget->anchorMin = anchorMin;
  widget->anchorMax = anchorMax;
  widget->pivot = pivot;
  widget->position = position;
  widget->size = size;
  return widget;
}

// Compares with a tolerance of a few float steps, because the edges come from multiplied
// fractions. A failure is reported at these lines and not at the caller, so looping tests need
// SCOPED_TRACE to tell which case broke.
void expectRect(const Rect& r, const Rect& e) {
  EXPECT_FLOAT_EQ(r.x, e.x);
  EXPECT_FLOAT_EQ(r.y, e.y);
  EXPECT_FLOAT_EQ(r.width, e.width);
  EXPECT_FLOAT_EQ(r.height, e.height);
}

// The defaults describe a call without an argument. The int and the text are separate slots, and
// the argument kind says which of them counts.
Binding bind(ObjectRef target, std::string kind, std::string op,
             Binding::ArgKind arg = Binding::ArgKind::None, int32_t i = 0, std::string text = "") {
  return {target, std::move(kind), std::move(op), arg, i, std::move(text)};
}

}  // namespace

// The box is the anchor span plus size, and y grows upwards. The pivot picks a point in the anchor
// span, position shifts it, and the box is hung on that point by the same pivot. For the last case
// the anchors span 320 to 960 by 180 to 540, the point is (640, 540 - 10), and the box starts at
// 640 - 320 = 320 and 530 - 360 = 170.
TEST(WidgetLayout, RectangleFromAnchorsPivotPositionAndSize) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  } cases[] = {
      {"centred box",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {590, 335, 100, 50}},
      {"top-left, own top-left pivot, 10 in",
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -10},
       {200, 40},
       {10, 670, 200, 40}},
      {"bottom-right, pivot at own corner",
       {1, 0},
       {1, 0},
       {1, 0},
       {-5, 5},
       {50, 20},
       {1225, 5, 50, 20}},
      {"pivot off centre moves the box, not the anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {100, 50},
       {640, 360, 100, 50}},
      {"stretched with a 20-pixel margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       {20, 20, 1240, 680}},
      {"stretched, pivot at the bottom-left, shifted",
       {0, 0},
       {1, 1},
       {0, 0},
       {10, 20},
       {-40, -40},
       {10, 20, 1240, 680}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 1280, 60}},
      {"middle half, pivot at the top",
       {0.25f, 0.25f},
       {0.75f, 0.75f},
       {0.5f, 1},
       {0, -10},
       {0, 0},
       {320, 170, 640, 360}},
  };
  TestWorld t;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Widget* w = placeWidget(t.world, {}, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    // The screen size is passed in here, so the expected numbers hold whatever size the world's
    // own screen has.
    expectRect(w->screenRect(1280, 720), c.expected);
  }
}

TEST(WidgetLayout, ChildLaysOutInsideTheNearestWidgetAbove) {
  TestWorld t;
  t.world.screen().setSize(1280, 720);
  // A 200x100 panel at the top-right corner.
  Widget* panel = placeWidget(t.world, {}, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100});
  // A plain object between the panel and its child does not take part in the layout.
  ObjectRef group = t.world.create("group", panel->object());
  // The large offset would throw the child far off the panel if the object's transform leaked into
  // widget layout.
  group->setLocalPosition({999, 999, 0});
  Widget* fill = placeWidget(t.world, group, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  Widget* corner = placeWidget(t.world, fill->object(), {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10});
  // Each rectangle feeds the next. The panel starts at 1280 - 200 and 720 - 100, the fill is inset
  // by 10 on each side because its size is -20, and the corner box adds its own 5.
  expectRect(panel->screenRect(), {1080, 620, 200, 100});
  expectRect(fill->screenRect(), {1090, 630, 180, 80});
  expectRect(corner->screenRect(), {1095, 635, 10, 10});
  // The screen size comes from the world's screen.
  t.world.screen().setSize(800, 600);
  // Nothing was written to the widgets in between, so the rectangle must follow the new size: the
  // panel now starts at (600, 500), the fill at (610, 510) and the corner at (615, 515).
  expectRect(corner->screenRect(), {615, 515, 10, 10});
}

TEST(WidgetLayout, SettingTheScreenPositionMovesThePivotThere) {
  TestWorld t;
  t.world.screen().setSize(1920, 1080);
  Widget* panel = placeWidget(t.world, {}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
  Widget* w = placeWidget(t.world, panel->object(), {0, 1}, {0, 1}, {0, 1}, {30, -40}, {100, 50});
  // The panel covers 50 to 1870 by 50 to 1030, so the top-left anchor is at (50, 1030), and adding
  // (30, -40) gives (80, 990).
  EXPECT_EQ(w->screenPosition(), (Vec2{80, 990}));
  w->setScreenPosition({500, 300});
  EXPECT_EQ(w->screenPosition(), (Vec2{500, 300}));
  // The pivot is the box's own top-left corner, so a pivot at y = 300 puts the bottom edge at 300
  // - 50 = 250.
  expectRect(w->screenRect(), {500, 250, 100, 50});
  // Anchors and size must survive the move, which leaves position to absorb it: (500 - 50, 300 -
  // 1030) = (450, -730).
  EXPECT_EQ(w->anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(w->size, (Vec2{100, 50}));
}

// Within one order value a parent is drawn before its children, and a whole subtree before the
// next sibling, hence aChild before b. The order value outranks the tree: the object called under
// is created last but drawn first.
TEST(WidgetLayout, DrawOrderIsByOrderThenTreeOrderOfWhatIsShown) {
  TestWorld t;
  ObjectRef canvas = t.world.create("canvas");
  auto* back = canvas->addComponent<Image>();
  ObjectRef a = t.world.create("a", canvas);
  auto* aText = a->addComponent<Text>();
  ObjectRef aChild = t.world.create("aChild", a);
  auto* aChildImg = aChild->addComponent<Image>();
  ObjectRef b = t.world.create("b", canvas);
  auto* bImg = b->addComponent<Image>();
  ObjectRef top = t.world.create("top");
  auto* topImg = top->addComponent<Image>();
  topImg->order = 5;
  auto* under = t.world.create("under")->addComponent<Image>();
  under->order = -1;

  using List = std::vector<Widget*>;
  EXPECT_EQ(widgetsInDrawOrder(t.world), (List{under, back, aText, aChildImg, bImg, topImg}));

  // A hidden object hides its subtree; a switched-off widget hides itself only.
  b->setActive(false);
  aText->setEnabled(false);
  // The child image of a stays in the list although the text on a is off, because the object
  // itself is still active. Hiding b removes its image through the object instead.
  EXPECT_EQ(widgetsInDrawOrder(t.world), (List{under, back, aChildImg, topImg}));
}

// The search looks at the topmost graphic under the point and then for a button on it or above it
// in the tree. That is why a label does not block its own button, while an unrelated image does.
TEST(WidgetLayout, PressReachesTheButtonUnderTheTopmostWidget) {
  TestWorld t;
  t.world.screen().setSize(1000, 1000);
  ObjectRef target = t.world.create("target");
  auto* spy = target->addComponent<TestSpy>();
  // A full-screen layout group (no graphic) holding a 200x100 button with a label over it.
  Widget* root = placeWidget(t.world, {}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ObjectRef bo = t.world.create("button", root->object());
  auto* button = bo->addComponent<Button>();
  // Centred on a 1000 by 1000 screen, the button covers 400 to 600 by 450 to 550, and the label
  // only 475 to 525 by 490 to 510. The point (420, 460) therefore misses the label but hits the
  // button.
  button->size = {200, 100};
  button->onClick.push_back(bind(target, "TestSpy", "Hit"));
  ObjectRef label = t.world.create("label", bo);
  label->addComponent<Text>()->size = {50, 20};

  EXPECT_EQ(buttonAt(t.world, {500, 500}), button);   // on the label, goes to its button
  EXPECT_EQ(buttonAt(t.world, {420, 460}), button);   // on the button itself
  EXPECT_EQ(buttonAt(t.world, {100, 100}), nullptr);  // only the layout group there
  button->interactable = false;
  EXPECT_EQ(buttonAt(t.world, {500, 500}), nullptr);
  button->interactable = true;

  // A panel drawn above the button takes the press.
  auto* cover = t.world.create("cover")->addComponent<Image>();
  cover->size = {300, 300};
  EXPECT_EQ(buttonAt(t.world, {500, 500}), nullptr);
  cover->gameObject().setActive(false);
  // ASSERT and not EXPECT, since the next line calls through the returned pointer and would crash
  // on null.
  ASSERT_EQ(buttonAt(t.world, {500, 500}), button);
  buttonAt(t.world, {500, 500})->click();
  EXPECT_EQ(spy->hits, 1);
}

// Both setters of the range and the setter of the value must leave a value inside the range. When
// the range is inverted the minimum wins, so 7 in a range from 10 to 5 reads 10.
TEST(WidgetValues, EveryWriteIsClamped) {
  TestWorld t;
  ObjectRef o = t.world.create("bar");
  auto* bar = o->addComponent<HealthBar>();
  struct Step {
    const char* what;
    float min, max, value;  // value written after the range
    float expected;
  } steps[] = {
      {"above the maximum", 0, 100, 140, 100},
      {"below the minimum", 0, 100, -5, 0},
      {"inside", 0, 100, 42.5f, 42.5f},
      {"NaN goes to the minimum", 10, 100, kNaN, 10},
      {"maximum below the minimum holds the minimum", 10, 5, 7, 10},
      {"negative range", -50, -10, 0, -10},
  };
  // One bar goes through all the steps, so every row starts from the range the previous one left.
  // The minimum is set before the maximum, and the range may be inverted for a moment without
  // harming the final value.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    bar->setMinValue(s.min);
    bar->setMaxValue(s.max);
    bar->setValue(s.value);
    EXPECT_EQ(bar->value(), s.expected);
  }

  // Changing the range pulls the value in, and not back out.
  bar->setMinValue(0);
  bar->setMaxValue(100);
  bar->setValue(80);
  bar->setMaxValue(50);
  EXPECT_EQ(bar->value(), 50);
  bar->setMaxValue(200);
  EXPECT_EQ(bar->value(), 50);
  bar->setMinValue(60);
  EXPECT_EQ(bar->value(), 60);
  bar->setMaxValue(kNaN);  // ignored
  EXPECT_EQ(bar->maxValue(), 200);
  // Value and minimum are both 60 here, so the fraction is (60 - 60) / (200 - 60) = 0. A NaN
  // maximum that had been stored would have made it NaN.
  EXPECT_FLOAT_EQ(bar->normalized(), 0);

  // Writes from data clamp too.
  data::setField(*bar, "value", 1000);
  // The range is still 60 to 200, so a write by field name has to pass the same clamp as the
  // setter; storing straight into the field would read back 1000.
  EXPECT_EQ(bar->value(), 200);
  data::setField(*bar, "maxValue", 150);
  EXPECT_EQ(bar->value(), 150);

  auto* img = o->addComponent<Image>();
  struct Fill {
    float written, expected;
  } fills[] = {{1.5f, 1}, {-1, 0}, {0.25f, 0.25f}, {kNaN, 0}, {1, 1}};
  // The row after NaN writes an ordinary 1, which shows that a bad write does not stick in later
  // ones.
  for (const auto& f : fills) {
    img->setFillAmount(f.written);
    EXPECT_EQ(img->fillAmount(), f.expected) << f.written;
  }
  data::setField(*img, "fillAmount", 3);
  EXPECT_EQ(img->fillAmount(), 1);
}

// The hit counts tell which component ran: 1 + 10 on the plain spy and 100 on the loud one. A call
// that reached the wrong spy, or both, would change one of the sums.
TEST(Binding, ClickRunsBindingsWithTheirArguments) {
  TestWorld t;
  ObjectRef target = t.world.create("target");
  // The order of these two additions matters: a LoudSpy also answers to TestSpy, and a binding
  // that names a kind runs on the first match only.
  auto* spy = target->addComponent<TestSpy>();
  auto* loud = target->addComponent<LoudSpy>();
  loud->label = "loud";
  t.journal().lines().clear();
  auto* button = t.world.create("button")->addComponent<Button>();
  using K = Binding::ArgKind;
  button->onClick = {
      bind(target, "TestSpy", "Hit"),  // the first TestSpy only
      bind(target, "TestSpy", "HitBy", K::Int, 10),
      bind(target, "LoudSpy", "HitBy", K::Int, 100),  // the derived kind by its own name
      bind(target, "", "Say", K::Text, 0, "hi"),      // every component that has it
  };
  EXPECT_TRUE(button->click());
  EXPECT_EQ(spy->hits, 11);
  EXPECT_EQ(loud->hits, 100);
  EXPECT_EQ(t.journal().joined(), "spy.say:hi loud.say:hi");
}

// Every row must make invoke return false and leave no trace on the spy. Text is not converted to
// an int, so "5" does not become a hit of 5, and Take is refused although the kind does have it.
TEST(Binding, MissingOrMismatchedCallsAreSilent) {
  TestWorld t;
  ObjectRef target = t.world.create("target");
  auto* loud = target->addComponent<LoudSpy>();
  ObjectRef gone = t.world.create("gone");
  gone->addComponent<TestSpy>();
  // The binding is made while its object still exists. The object is then destroyed and a frame
  // run, so the copy in the table refers to something that is gone.
  Binding toGone = bind(gone, "TestSpy", "Hit");
  t.world.destroy(gone);
  t.frames(1);
  t.journal().lines().clear();

  using K = Binding::ArgKind;
  struct Case {
    const char* what;
    Binding binding;
  } cases[] = {
      {"empty target", bind({}, "TestSpy", "Hit")},
      {"removed target", toGone},
      {"unknown operation", bind(target, "TestSpy", "Missing")},
      {"no operation", bind(target, "TestSpy", "")},
      {"unknown kind", bind(target, "NoSuchKind", "Hit")},
      {"kind not on the object", bind(target, "Camera", "Hit")},
      {"int operation, no int", bind(target, "LoudSpy", "HitBy")},
      {"int operation, text given", bind(target, "LoudSpy", "HitBy", K::Text, 0, "5")},
      {"text operation, int given", bind(target, "LoudSpy", "Say", K::Int, 5)},
      {"record operation", bind(target, "LoudSpy", "Take")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.binding.invoke());
  }
  EXPECT_EQ(loud->hits, 0);
  EXPECT_TRUE(t.journal().lines().empty());

  // A base kind's name reaches the derived component; a spare argument does no harm.
  EXPECT_TRUE(bind(target, "TestSpy", "Hit", K::Int, 7).invoke());
  EXPECT_EQ(loud->hits, 1);
}

// A button is clickable only if it is interactable, enabled, and neither its object nor any
// ancestor is hidden. A refused click must reach neither the bindings nor the listeners.
TEST(Button, DoesNothingUnlessClickable) {
  TestWorld t;
  ObjectRef target = t.world.create("target");
  auto* spy = target->addComponent<TestSpy>();
  ObjectRef canvas = t.world.create("canvas");
  ObjectRef panel = t.world.create("panel", canvas);
  auto* button = t.world.create("button", panel)->addComponent<Button>();
  button->onClick.push_back(bind(target, "TestSpy", "Hit"));
  int heard = 0;
  button->addListener(target, [&] { ++heard; });

  struct Case {
    const char* what;
    std::function<void(bool)> set;  // false: make the button unclickable
  } cases[] = {
      {"own object hidden", [&](bool on) { button->gameObject().setActive(on); }},
      {"parent hidden", [&](bool on) { panel->setActive(on); }},
      {"grandparent hidden", [&](bool on) { canvas->setActive(on); }},
      {"not interactable", [&](bool on) { button->interactable = on; }},
      {"switched off", [&](bool on) { button->setEnabled(on); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(false);
    EXPECT_FALSE(button->clickable());
    EXPECT_FALSE(button->click());
    // Undoing the change lets each row prove its own condition alone, and leaves the button
    // clickable for the final click.
    c.set(true);
  }
  EXPECT_EQ(spy->hits, 0);
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(button->click());
  EXPECT_EQ(spy->hits, 1);
  EXPECT_EQ(heard, 1);
}

TEST(Button, ListenersRunAfterBindingsWhileTheirOwnerLives) {
  TestWorld t;
  ObjectRef target = t.world.create("target");
  target->addComponent<TestSpy>();
  ObjectRef owner = t.world.create("owner");
  ObjectRef bo = t.world.create("button");
  auto* button = bo->addComponent<Button>();
  button->onClick.push_back(bind(target, "TestSpy", "Say", Binding::ArgKind::Text, 0, "bound"));
  // The listener is tied to the owner object, not to the button or the target, so its life ends
  // with the owner's.
  button->addListener(owner, [&t] { t.journal().lines().push_back("listener"); });
  t.journal().lines().clear();
  button->click();
  EXPECT_EQ(t.journal().joined(), "spy.say:bound listener");

  // A copy of the button carries its bindings, not the listeners added in code.
  ObjectRef copy = t.world.instantiate(bo, {}, Quat::identity());
  auto* copied = copy->getComponent<Button>();
  EXPECT_EQ(copied->onClick.size(), 1u);
  EXPECT_EQ(copied->listenerCount(), 0u);

  t.world.destroy(owner);
  t.frames(1);
  t.journal().lines().clear();
  button->click();
  // The button and its binding are untouched by the owner's removal; only the listener falls
  // silent.
  EXPECT_EQ(t.journal().joined(), "spy.say:bound");

  ObjectRef other = t.world.create("other");
  button->addListener(other, [&t] { t.journal().lines().push_back("other"); });
  EXPECT_EQ(button->listenerCount(), 1u);  // the removed owner's listener is gone
  button->removeListeners(other);
  EXPECT_EQ(button->listenerCount(), 0u);
}

TEST(InputField, NotifiesChangesAndTheEndOfEditingWithItsText) {
  TestWorld t;
  ObjectRef target = t.world.create("target");
  auto* spy = target->addComponent<TestSpy>();
  auto* field = t.world.create("field")->addComponent<InputField>();
  field->characterLimit = 3;
  using K = Binding::ArgKind;
  // The field's current text replaces the text stored in the binding, so "static" must never show
  // up in the journal.
  field->onValueChanged.push_back(bind(target, "TestSpy", "Say", K::Text, 0, "static"));
  field->onEndEdit.push_back(bind(target, "TestSpy", "Say"));
  field->onEndEdit.push_back(bind(target, "TestSpy", "Hit"));                // takes no argument
  field->onEndEdit.push_back(bind(target, "TestSpy", "HitBy", K::Int, 10));  // keeps its int
  t.journal().lines().clear();

  // Each of these Cyrillic letters takes two bytes in UTF-8, so a limit counted in bytes would
  // have cut in the middle of the second one.
  field->type("Жук-9");  // cut to three code points, not bytes
  EXPECT_EQ(field->text, "Жук");
  field->setText("Жук");  // no change, no notification
  field->endEdit();
  // Exactly two lines: one for the typed change and one for the end of editing. A notification
  // from the repeated setText would add a third.
  EXPECT_EQ(t.journal().joined(), "spy.say:Жук spy.say:Жук");
  EXPECT_EQ(spy->hits, 11);

  // Text set from code notifies as typing does; an empty text is a change too.
  t.journal().lines().clear();
  field->setText("");
  field->setText("玩家");
  EXPECT_EQ(t.journal().joined(), "spy.say: spy.say:玩家");

  // The cut falls between grapheme clusters: an accent is not cut off its letter.
  field->setText("abe\u0301");
  EXPECT_EQ(field->text, "ab");

  // No limit.
  field->characterLimit = 0;
  field->setText("Нагибатор_Вася");
  EXPECT_EQ(field->text, "Нагибатор_Вася");
}

// The tag is a preference and not a requirement: with the tagged camera out of play an untagged
// one is returned. A camera counts only if it is enabled and its object is shown.
TEST(Camera, MainPrefersAnEnabledTaggedCameraOnAShownObject) {
  TestWorld t;
  EXPECT_EQ(Camera::main(t.world), nullptr);
  ObjectRef a = t.world.create("a");
  auto* ca = a->addComponent<Camera>();
  ObjectRef b = t.world.create("b");
  b->setTag("MainCamera");
  auto* cb = b->addComponent<Camera>();
  EXPECT_EQ(Camera::main(t.world), cb);
  cb->setEnabled(false);
  EXPECT_EQ(Camera::main(t.world), ca);
  cb->setEnabled(true);
  b->setActive(false);
  EXPECT_EQ(Camera::main(t.world), ca);
  ca->setEnabled(false);
  // Neither camera qualifies now, for different reasons: the tagged one is enabled but its object
  // is hidden, the other is switched off.
  EXPECT_EQ(Camera::main(t.world), nullptr);
}

TEST(Camera, MapsWorldXAndZToScreenRightAndUp) {
  TestWorld t;
  ObjectRef o = t.world.create("camera");
  o->setPosition({10, 30, -5});
  // Pitched by 90 degrees the camera looks straight down, so screen up is world +z and height does
  // not affect the projection.
  o->setEulerAngles({90, 0, 0});
  auto* cam = o->addComponent<Camera>();
  cam->orthographicSize = 10;  // 720 / 20 = 36 pixels per unit
  EXPECT_EQ(cam->worldToScreen({10, 0, -5}, 1280, 720), (Vec2{640, 360}));
  // One unit to the right gives 640 + 36 = 676. The point's height of 7 changes nothing, as the
  // view is orthographic.
  EXPECT_EQ(cam->worldToScreen({11, 7, -5}, 1280, 720), (Vec2{676, 360}));
  EXPECT_EQ(cam->worldToScreen({10, 0, 5}, 1280, 720), (Vec2{640, 720}));  // top edge
  // The last argument is the world height the point should lie at. 676 is 36 pixels right of
  // centre, so x = 10 + 1, and 324 is 36 below it, so z = -5 - 1.
  Vec3 back = cam->screenToWorld({676, 324}, 1280, 720, 3);
  EXPECT_FLOAT_EQ(back.x, 11);
  EXPECT_FLOAT_EQ(back.y, 3);
  EXPECT_FLOAT_EQ(back.z, -6);
  cam->orthographicSize = 0;  // no division by zero
  Vec2 p = cam->worldToScreen({11, 0, -5}, 1280, 720);
  EXPECT_TRUE(std::isfinite(p.x));
}
