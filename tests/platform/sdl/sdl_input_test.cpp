// Window events into the engine, on SDL's dummy video driver: key names, a click that reaches a
// button (window y counts down, the engine's up), touch fingers through SDL's own event queue,
// focus, the controller's sticks, quitting, the screen size, and the spectator's keys.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/render/spectator.h"
#include "engine/render/view.h"
#include "engine/ui/button.h"
#include "engine/ui/virtual_stick.h"
#include "platform/sdl/dummy_window.h"
#include "support/test_world.h"

using namespace engine;

namespace {

struct WindowInputTest : DummyWindowTest {
  TestWorld t;
  World& w = t.world;
  WindowInputTest() : DummyWindowTest(400, 200) {}
  static SDL_Event key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
  }
  static SDL_Event click(int x, int y, Uint32 type = SDL_MOUSEBUTTONDOWN) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
};

TEST_F(WindowInputTest, KeysClicksAndTheScreenReachTheEngine) {
  platform::SdlInput input(window, renderer);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  input.handle(resized, w.input());
  EXPECT_EQ(w.screen().width(), 1280);  // queued: the next frame takes the renderer's size
  t.frames(1);
  EXPECT_EQ(w.screen().width(), 400);
  EXPECT_EQ(w.screen().height(), 200);

  input.handle(key(SDLK_u), w.input());
  SDL_Event repeat = key(SDLK_j);
  repeat.key.repeat = 1;
  input.handle(repeat, w.input());
  t.frames(1);
  EXPECT_TRUE(w.input().keyDown("U"));
  EXPECT_FALSE(w.input().keyDown("J"));
  EXPECT_FALSE(input.quitRequested());

  // A button in the bottom-left corner: 100 x 40 pixels from the bottom edge up.
  auto* b = w.create("Buy")->addComponent<Button>();
  b->anchorMin = b->anchorMax = b->pivot = {0, 0};
  b->size = {100, 40};
  int clicks = 0;
  b->addListener(b->object(), [&] { ++clicks; });
  input.handle(click(50, 10), w.input());  // near the top of the window: not on the button
  input.handle(click(50, 10, SDL_MOUSEBUTTONUP), w.input());
  t.frames(1);
  EXPECT_EQ(clicks, 0);
  input.handle(click(50, 190), w.input());
  input.handle(click(50, 190, SDL_MOUSEBUTTONUP), w.input());
  EXPECT_EQ(clicks, 0);  // queued: the click happens in the engine's frame
  t.frames(1);
  EXPECT_EQ(clicks, 1);

  // Escape and the phone's back button are keys the game reads; closing the window quits.
  input.handle(key(SDLK_ESCAPE), w.input());
  input.handle(key(SDLK_AC_BACK), w.input());
  t.frames(1);
  EXPECT_TRUE(w.input().keyDown("Escape"));
  EXPECT_TRUE(w.input().keyDown("AC Back"));
  EXPECT_FALSE(input.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.handle(quit, w.input());
  EXPECT_TRUE(input.quitRequested());
}

// Fingers as SDL delivers them (pushed into its queue and polled back): two at once, each
// working its own stick; the mouse events SDL makes up from touch are left out.
TEST_F(WindowInputTest, TouchFingersWorkTwoSticksAtOnce) {
  platform::SdlInput input(window, renderer);
  input.syncScreen(w.input());
  auto stick = [&](const char* h, const char* v, Vec2 centre) {
    auto* s = w.create(h)->addComponent<VirtualStick>();
    s->anchorMin = s->anchorMax = {0, 0};
    s->position = centre;
    s->size = {100, 100};
    s->radius = 50;
    s->horizontalAxis = h;
    s->verticalAxis = v;
    return s;
  };
  VirtualStick* move = stick("Horizontal", "Vertical", {60, 60});
  VirtualStick* aim = stick("Horizontal1", "Vertical1", {340, 60});
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 400;
    e.tfinger.y = y / 200;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  auto pump = [&] {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.handle(e, w.input());
    t.frames(1);
  };
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  finger(SDL_FINGERDOWN, 70, 85, 140);   // window y down: 60 up, 25 right of the move centre
  finger(SDL_FINGERDOWN, 71, 340, 190);  // 50 below the aim centre
  SDL_Event fake{};
  fake.type = SDL_MOUSEBUTTONDOWN;
  fake.button.which = SDL_TOUCH_MOUSEID;
  fake.button.button = SDL_BUTTON_LEFT;
  fake.button.x = 200;
  fake.button.y = 100;
  SDL_PushEvent(&fake);
  pump();
  EXPECT_TRUE(move->held());
  EXPECT_TRUE(aim->held());
  EXPECT_NEAR(w.input().axis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_NEAR(w.input().axis("Vertical1"), -1.0f, 1e-4f);
  EXPECT_FALSE(w.input().pointerAt(engine::Input::kMousePointer, nullptr));

  finger(SDL_FINGERMOTION, 70, 60, 90);  // 50 up
  finger(SDL_FINGERUP, 71, 340, 190);
  pump();
  EXPECT_NEAR(w.input().axis("Horizontal"), 0, 1e-4f);
  EXPECT_NEAR(w.input().axis("Vertical"), 1, 1e-4f);
  EXPECT_EQ(w.input().axis("Vertical1"), 0.0f);
  finger(SDL_FINGERUP, 70, 60, 90);
  pump();
  EXPECT_EQ(w.input().axis("Vertical"), 0.0f);
}

// Going away is told to the loop, which runs the frame at once and makes the store durable;
// the game hears focus lost either way, and coming back is only focus regained.
TEST_F(WindowInputTest, FocusLostAndTheBackgroundAreToldToTheLoop) {
  using Away = platform::SdlInput::Away;
  platform::SdlInput input(window, renderer);
  EXPECT_EQ(input.takeAway(), Away::None);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event back{};
  back.type = SDL_APP_DIDENTERFOREGROUND;

  input.handle(lost, w.input());
  EXPECT_EQ(input.takeAway(), Away::FocusLost);
  EXPECT_EQ(input.takeAway(), Away::None);
  input.handle(background, w.input());
  input.handle(lost, w.input());  // the background outranks focus lost
  EXPECT_EQ(input.takeAway(), Away::Background);
  input.handle(back, w.input());
  EXPECT_EQ(input.takeAway(), Away::None);
  t.frames(1);
  std::vector<bool> focus;
  for (const InputEvent& e : w.input().events())
    if (e.type == InputEvent::Type::Focus) focus.push_back(e.focused);
  EXPECT_EQ(focus, (std::vector<bool>{false, false, false, true}));
}

TEST_F(WindowInputTest, FocusAndTheControllerReachTheEngine) {
  platform::SdlInput input(window, renderer);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handle(e, w.input());
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
  e.caxis.value = -32768;  // pushed up
  input.handle(e, w.input());
  EXPECT_EQ(w.input().controllerStick(1), (Vec2{}));  // queued for the next frame
  t.frames(1);
  ASSERT_FALSE(w.input().events().empty());
  EXPECT_EQ(w.input().events().back().type, InputEvent::Type::Focus);
  EXPECT_FALSE(w.input().events().back().focused);
  EXPECT_EQ(w.input().controllerStick(1), (Vec2{0, 1}));
}

// The window's spectator keys come through the same input as the game's: SDL's names for them
// reach the spectator with the frame, a step each.
TEST_F(WindowInputTest, TheSpectatorsKeysComeThroughTheInput) {
  platform::SdlInput input(window, renderer);
  ObjectRef a = w.create("a");
  a->setTag("Player");
  Spectator spectator("Player");
  const float size = View::of(w).orthographicSize;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;  // away from the user: in
  const struct {
    SDL_Event event;
    float size;
    bool following;
  } cases[] = {
      {key(SDLK_TAB), size, true},
      {key(SDLK_KP_PLUS), size / 1.25f, true},
      {key(SDLK_EQUALS), size / 1.5625f, true},
      {key(SDLK_MINUS), size / 1.25f, true},
      {key(SDLK_KP_MINUS), size, true},
      {wheel, size / 1.25f, true},
      {key(SDLK_HOME), size, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event.type == SDL_KEYDOWN ? SDL_GetKeyName(c.event.key.keysym.sym) : "wheel");
    input.handle(c.event, w.input());
    t.frames(1);
    spectator.takeKeys(w.input(), w);
    EXPECT_FLOAT_EQ(spectator.apply(View::of(w)).orthographicSize, c.size);
    EXPECT_EQ(spectator.following(), c.following);
  }
}

}  // namespace
