// Input routed inside the frame: on-screen sticks (fingers, keys, controller, the mouse aiming
// from an object), button presses and shortcut keys, typing, and the pause message on focus.
#include "engine/ui/input_router.h"
#include "engine/core/world_internals.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_stick.h"
#include "support/scenario_run.h"
#include "support/test_world.h"

using namespace engine;

namespace {

// Answers the pause message, as a game's manager would.
class PauseSpy : public Component {
  ENGINE_KIND(PauseSpy)
 public:
  std::vector<int32_t> got;
  static void describe(KindBuilder<PauseSpy>& k) {
    k.op("OnApplicationPause", &PauseSpy::OnApplicationPause);
  }
  void OnApplicationPause(int32_t paused) { got.push_back(paused); }
};
ENGINE_REGISTER(PauseSpy, Component)

// A 1000 x 500 screen; a move stick in the lower left (centre 150, 150, radius 100) and an aim
// stick in the lower right (centre 850, 150) that also aims with the mouse from "Hero".
struct InputRouterTest : ::testing::Test {
  TestWorld t;
  World& w = t.world;
  Input& in = w.input();
  VirtualStick* move = nullptr;
  VirtualStick* aim = nullptr;

  InputRouterTest() {
    w.screen().setSize(1000, 500);
    move = stick("Move", {150, 150}, "Horizontal", "Vertical");
    move->keysLeft = {"A", "Left"};
    move->keysRight = {"D", "Right"};
    move->keysDown = {"S", "Down"};
    move->keysUp = {"W", "Up"};
    move->controllerStick = 0;
    aim = stick("Aim", {850, 150}, "Horizontal1", "Vertical1");
    aim->aimFromTag = "Hero";
    aim->aimFromKind = "SphereCollider";
  }
  VirtualStick* stick(const char* name, Vec2 centre, const char* h, const char* v) {
    auto* s = w.create(name)->addComponent<VirtualStick>();
    s->anchorMin = s->anchorMax = {0, 0};
    s->position = centre;
    s->size = {200, 200};
    s->radius = 100;
    s->horizontalAxis = h;
    s->verticalAxis = v;
    return s;
  }
  Button* button(const char* name, Vec2 centre, int* clicks) {
    auto* b = w.create(name)->addComponent<Button>();
    b->anchorMin = b->anchorMax = {0, 0};
    b->position = centre;
    b->size = {100, 60};
    b->addListener(b->object(), [clicks] { ++*clicks; });
    return b;
  }
  Vec2 axes(const char* h, const char* v) const { return {in.axis(h), in.axis(v)}; }
  void frame() { t.frames(1); }
};

TEST_F(InputRouterTest, AFingerOwnsItsStickUntilLetGoAndTwoFingersWorkTwoSticks) {
  const auto touch = InputEvent::Device::Touch;
  in.pointerDown(1, {200, 150}, touch);  // half way right on the move stick
  in.pointerDown(2, {850, 400}, touch);  // far above the aim stick's centre, outside it
  frame();
  EXPECT_TRUE(move->held());
  EXPECT_FALSE(aim->held());  // a finger outside the stick does not take it
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f);
  EXPECT_EQ(in.axis("Vertical"), 0);

  in.pointerDown(3, {850, 200}, touch);
  in.pointerMove(1, {150, -900}, touch);  // dragged far out of the stick: still owned, cut to 1
  frame();
  EXPECT_EQ(axes("Horizontal", "Vertical"), (Vec2{0, -1}));
  EXPECT_FLOAT_EQ(in.axis("Vertical1"), 0.5f);
  in.pointerMove(1, {1000, 1000}, touch);  // a diagonal stays in -1..1 and of length 1
  frame();
  Vec2 d = axes("Horizontal", "Vertical");
  EXPECT_NEAR(std::hypot(d.x, d.y), 1, 1e-5f);
  EXPECT_LE(d.x, 1);
  EXPECT_LE(d.y, 1);

  // A second finger on a held stick does not steal it.
  in.pointerDown(4, {100, 150}, touch);
  frame();
  EXPECT_EQ(move->pointer(), 1);

  in.pointerUp(1, {1000, 1000}, touch);
  in.pointerUp(3, {850, 200}, touch);
  frame();
  EXPECT_EQ(move->value(), (Vec2{0, 0}));
  for (const char* a : {"Horizontal", "Vertical", "Horizontal1", "Vertical1"})
    EXPECT_EQ(in.axis(a), 0.0f) << a;  // exactly 0
}

TEST_F(InputRouterTest, KeysAndTheControllerFeedTheStickPastTheDeadZone) {
  in.keyPressed("D");
  in.keyPressed("Up");
  frame();
  EXPECT_EQ(axes("Horizontal", "Vertical"), (Vec2{1, 1}));  // like keys: not normalised
  in.keyReleased("D");
  in.keyReleased("Up");
  frame();
  EXPECT_EQ(axes("Horizontal", "Vertical"), (Vec2{0, 0}));

  in.setControllerStick(0, {0.15f, 0});  // inside the dead zone of 0.2
  frame();
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  in.setControllerStick(0, {0.6f, 0});
  frame();
  EXPECT_NEAR(in.axis("Horizontal"), 0.5f, 1e-5f);  // the rest of the travel stretched
  in.setControllerStick(0, {1, -1});
  frame();
  Vec2 d = axes("Horizontal", "Vertical");
  EXPECT_NEAR(std::hypot(d.x, d.y), 1, 1e-5f);
  in.setControllerStick(0, {});
  frame();
  EXPECT_EQ(axes("Horizontal", "Vertical"), (Vec2{0, 0}));

  // A value the driver set stays under a released stick.
  in.setAxis("Horizontal", -0.25f);
  frame();
  EXPECT_EQ(in.axis("Horizontal"), -0.25f);
  in.keyPressed("Right");
  frame();
  EXPECT_EQ(in.axis("Horizontal"), 1.0f);
}

TEST_F(InputRouterTest, TheMouseAimsFromTheObjectWhileHeldAndNotFromTouch) {
  ObjectRef cam = w.create("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<Camera>()->orthographicSize = 25;  // 10 pixels per unit, origin at 500,250
  ObjectRef decoy = w.create("decoy");                 // the tag without the kind does not count
  decoy->setTag("Hero");
  ObjectRef hero = w.create("hero");
  hero->setTag("Hero");
  hero->addComponent<SphereCollider>();
  hero->setPosition({10, 0, 0});  // at pixel (600, 250)

  in.pointerDown(5, {600, 400}, InputEvent::Device::Touch);  // a finger off the widgets: nothing
  frame();
  EXPECT_FALSE(aim->held());
  in.pointerUp(5, {600, 400}, InputEvent::Device::Touch);

  in.pointerDown(Input::kMousePointer, {600, 400});
  frame();
  EXPECT_EQ(axes("Horizontal1", "Vertical1"), (Vec2{0, 1}));
  hero->setPosition({-20, 0, 15});  // the object moves; the mouse stays: (300, 400)
  frame();
  EXPECT_EQ(axes("Horizontal1", "Vertical1"), (Vec2{1, 0}));
  in.pointerUp(Input::kMousePointer, {600, 400});
  frame();
  EXPECT_EQ(axes("Horizontal1", "Vertical1"), (Vec2{0, 0}));

  // Without the object there is nothing to aim from.
  w.destroy(hero);
  frame();
  in.pointerDown(Input::kMousePointer, {600, 400});
  frame();
  EXPECT_EQ(axes("Horizontal1", "Vertical1"), (Vec2{0, 0}));
}

TEST_F(InputRouterTest, AButtonClicksWhenLetGoOverItAndItsKeyOnlyWhileActive) {
  int clicks = 0, resumes = 0;
  Button* pause = button("Pause", {500, 450}, &clicks);
  pause->key = "P";
  Button* resume = button("Resume", {500, 300}, &resumes);
  resume->key = "P";
  resume->gameObject().setActive(false);
  // Pausing shows the resume button: the same key in the same frame does not click it too.
  pause->addListener(pause->object(), [&] {
    pause->gameObject().setActive(false);
    resume->gameObject().setActive(true);
  });

  in.pointerDown(Input::kMousePointer, {500, 450});
  frame();
  EXPECT_EQ(clicks, 0);  // not yet: a click is a press let go over the button
  in.pointerUp(Input::kMousePointer, {500, 440});
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(aim->held());  // a press on a button never aims

  pause->gameObject().setActive(true);
  resume->gameObject().setActive(false);
  in.pointerDown(Input::kMousePointer, {500, 450});
  in.pointerUp(Input::kMousePointer, {900, 50});  // let go elsewhere: no click
  frame();
  EXPECT_EQ(clicks, 1);

  in.pressKey("P");
  frame();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(resumes, 0);
  in.pressKey("P");
  frame();
  EXPECT_EQ(clicks, 2);  // the pause button is hidden now
  EXPECT_EQ(resumes, 1);
  resume->interactable = false;
  in.pressKey("P");
  frame();
  EXPECT_EQ(resumes, 1);
}

TEST_F(InputRouterTest, AWorldAnchoredBarOrAMarkerTakesNoPressAtItsScreenRectangle) {
  int clicks = 0;
  button("Respawn", {500, 250}, &clicks);
  // A bot's health bar whose own rectangle (not where it is drawn) covers the button.
  ObjectRef bot = w.create("bot");
  bot->addComponent<SphereCollider>();
  auto* bar = w.create("Health", bot)->addComponent<HealthBar>();
  bar->size = {400, 400};
  // A read-out drawn over it (a kill message) lets the press through.
  w.create("Message")->addComponent<Text>()->size = {400, 100};
  EXPECT_EQ(widgetAt(w, {500, 250})->gameObject().name(), "Respawn");
  in.pointerDown(Input::kMousePointer, {500, 250});
  in.pointerUp(Input::kMousePointer, {500, 250});
  frame();
  EXPECT_EQ(clicks, 1);

  // A marker image that takes no presses lets it through too.
  auto* marker = w.create("Marker")->addComponent<Image>();
  marker->size = {400, 400};
  marker->takesPresses = false;
  in.pointerDown(Input::kMousePointer, {500, 250});
  in.pointerUp(Input::kMousePointer, {500, 250});
  frame();
  EXPECT_EQ(clicks, 2);

  // A panel on the screen covers the button beneath it.
  auto* panel = w.create("Panel")->addComponent<Image>();
  panel->size = {400, 400};
  in.pointerDown(Input::kMousePointer, {500, 250});
  in.pointerUp(Input::kMousePointer, {500, 250});
  frame();
  EXPECT_EQ(clicks, 2);
}

// The mouse presses buttons and nothing else: wherever else it goes down (on either stick, on a
// panel, on nothing) it aims from the object toward itself and never moves; fingers still take
// the sticks. An overlay image that takes no presses lets a finger through to the stick.
TEST_F(InputRouterTest, TheMouseAimsWhereverItIsPressedOffAButtonAndNeverTakesAStick) {
  ObjectRef cam = w.create("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<Camera>()->orthographicSize = 25;  // 10 pixels per unit, origin at 500,250
  ObjectRef hero = w.create("hero");
  hero->setTag("Hero");
  hero->addComponent<SphereCollider>();
  hero->setPosition({10, 0, 0});  // at pixel (600, 250)
  auto* panel = w.create("Panel")->addComponent<Image>();
  panel->anchorMin = panel->anchorMax = {0, 0};
  panel->position = {500, 420};
  panel->size = {200, 100};
  int clicks = 0;
  button("Fire", {100, 450}, &clicks);

  struct Case {
    const char* where;
    Vec2 at;
  };
  const Case cases[] = {{"the move stick's centre", {150, 150}},
                        {"the aim stick's centre", {850, 150}},
                        {"a panel", {500, 420}},
                        {"nothing", {600, 50}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    in.pointerDown(Input::kMousePointer, c.at);
    frame();
    EXPECT_FALSE(move->held());
    EXPECT_EQ(axes("Horizontal", "Vertical"), (Vec2{0, 0}));
    const Vec2 d = c.at - Vec2{600, 250};
    const Vec2 aimed = axes("Horizontal1", "Vertical1");
    EXPECT_NEAR(aimed.x, d.x / std::hypot(d.x, d.y), 1e-5f);
    EXPECT_NEAR(aimed.y, d.y / std::hypot(d.x, d.y), 1e-5f);
    in.pointerMove(Input::kMousePointer, {600, 450});  // dragged: still aiming, now straight up
    frame();
    EXPECT_EQ(axes("Horizontal", "Vertical"), (Vec2{0, 0}));
    EXPECT_EQ(axes("Horizontal1", "Vertical1"), (Vec2{0, 1}));
    in.pointerUp(Input::kMousePointer, {600, 450});
    frame();
    for (const char* a : {"Horizontal", "Vertical", "Horizontal1", "Vertical1"})
      EXPECT_EQ(in.axis(a), 0.0f) << a;  // exactly 0
  }
  EXPECT_EQ(clicks, 0);
  in.pointerDown(Input::kMousePointer, {100, 450});  // a button is pressed, never aimed through
  frame();
  EXPECT_FALSE(aim->held());
  in.pointerUp(Input::kMousePointer, {100, 450});
  frame();
  EXPECT_EQ(clicks, 1);

  // A drawn-only overlay over the move stick: a finger reaches the stick beneath it.
  auto* overlay = w.create("Overlay")->addComponent<Image>();
  overlay->anchorMin = {0, 0};
  overlay->anchorMax = {1, 1};
  overlay->size = {0, 0};
  overlay->takesPresses = false;
  in.pointerDown(1, {250, 150}, InputEvent::Device::Touch);
  frame();
  EXPECT_TRUE(move->held());
  EXPECT_EQ(in.axis("Horizontal"), 1.0f);
  in.pointerUp(1, {250, 150}, InputEvent::Device::Touch);
  overlay->takesPresses = true;  // one that takes presses keeps the finger off the stick
  in.pointerDown(1, {250, 150}, InputEvent::Device::Touch);
  frame();
  EXPECT_FALSE(move->held());
}

TEST_F(InputRouterTest, TypingGoesToThePressedFieldUntilReturn) {
  auto* field = w.create("Name")->addComponent<InputField>();
  field->anchorMin = field->anchorMax = {0, 0};
  field->position = {500, 450};
  field->size = {300, 40};
  field->text = "Вас";
  in.pointerDown(Input::kMousePointer, {500, 450});
  in.pointerUp(Input::kMousePointer, {500, 450});
  in.typeText("я\U0001F44D\U0001F3FD");  // a thumb and its skin tone: one character
  in.pressKey("Backspace");
  frame();
  EXPECT_EQ(field->text, "Вася");
  in.pressKey("Return");
  in.typeText("!");
  frame();
  EXPECT_EQ(field->text, "Вася");
  EXPECT_EQ(fieldTypedInto(w), nullptr);
}

TEST_F(InputRouterTest, FocusLostSendsThePauseMessageToEveryRootAndLetsGoOfSticks) {
  auto* a = w.create("GM")->addComponent<PauseSpy>();
  ObjectRef holder = w.create("holder");
  auto* b = w.create("deep", holder)->addComponent<PauseSpy>();
  in.pointerDown(1, {150, 200}, InputEvent::Device::Touch);
  frame();
  EXPECT_EQ(in.axis("Vertical"), 0.5f);
  in.focus(false);
  frame();
  EXPECT_EQ(a->got, std::vector<int32_t>{1});
  EXPECT_EQ(b->got, std::vector<int32_t>{1});
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
  EXPECT_FALSE(move->held());
  in.focus(true);
  frame();
  EXPECT_EQ(a->got, (std::vector<int32_t>{1, 0}));
}

TEST_F(InputRouterTest, ASwitchedOffOrRemovedStickFeedsNothing) {
  in.pointerDown(1, {250, 150}, InputEvent::Device::Touch);
  frame();
  EXPECT_EQ(in.axis("Horizontal"), 1.0f);
  move->setEnabled(false);
  frame();
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  move->setEnabled(true);
  in.keyPressed("A");
  frame();
  EXPECT_EQ(in.axis("Horizontal"), -1.0f);
  w.destroy(move->object());
  frame();
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
}

// The Game scene played with two fingers through the driver: respawn, move and fire at once,
// let go, the app sent to the background and back, resumed by its key.
TEST(TouchMatchScenario, TwoFingersPlayALifeAndFocusPausesIt) {
  const ScenarioRun r = runScenarioFile("window/touch_match.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(r[0], "Player");
  const auto x = [](const driver::Json& o) { return o.at("position").at(0).get<double>(); };
  EXPECT_NEAR(x(r[2]) - x(r[1]), 25 * 0.02 * 30, 1e-3);  // full right for 25 steps
  EXPECT_EQ(
      r[3],
      (driver::Json{
          {"Horizontal", 1}, {"Vertical", 0}, {"Horizontal1", 0}, {"Vertical1", 0.59999996}}));
  EXPECT_LT(std::stoi(r[4].get<std::string>()), 60);  // the pistol fired while aimed
  for (const char* a : {"Horizontal", "Vertical", "Horizontal1", "Vertical1"})
    EXPECT_EQ(r[5].at(a), 0) << a;
  EXPECT_EQ(r[6].at("position"), r[2].at("position"));
  EXPECT_EQ(r[7].at("timeScale"), 0);  // focus back: still paused
  EXPECT_EQ(r[8].at("timeScale"), 1);
}

// The Game scene played with the mouse through the driver: the left button held inside the
// move stick's circle aims and fires from the player toward the pointer and never moves it.
TEST(MouseMatchScenario, APressOnTheMoveStickFiresAndLeavesTheMoveAxesAtZero) {
  const ScenarioRun r = runScenarioFile("window/mouse_match.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[2].at("position"), r[0].at("position"));  // held 25 steps: not moved
  EXPECT_EQ(r[3].at("Horizontal"), 0);
  EXPECT_EQ(r[3].at("Vertical"), 0);
  // Toward the pointer, down and to the left of the player in the middle of the screen.
  const double x = r[3].at("Horizontal1").get<double>(), y = r[3].at("Vertical1").get<double>();
  EXPECT_NEAR(std::hypot(x, y), 1, 1e-5);
  EXPECT_LT(x, -0.9);
  EXPECT_LT(y, -0.3);
  EXPECT_LT(std::stoi(r[4].get<std::string>()), std::stoi(r[1].get<std::string>()));  // fired
  for (const char* a : {"Horizontal", "Vertical", "Horizontal1", "Vertical1"})
    EXPECT_EQ(r[5].at(a), 0) << a;
  EXPECT_EQ(r[6], r[4]);  // let go: no more shots
}

}  // namespace
