// Window events into the engine, on SDL's dummy video driver: key names, a click that reaches a
// button (window y counts down, the engine's up), quitting, and the screen size.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/services/input.h"
#include "engine/ui/button.h"
#include "support/test_world.h"

using namespace engine;

namespace {

struct WindowInputTest : ::testing::Test {
  TestWorld t;
  World& w = t.world;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  void SetUp() override {
    // The dummy driver is there only when asked for by name.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_VideoInit("dummy"), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 400, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_VideoQuit();
  }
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
  input.syncScreen(w);
  EXPECT_EQ(w.screen().width(), 400);
  EXPECT_EQ(w.screen().height(), 200);

  input.handle(key(SDLK_u), w);
  SDL_Event repeat = key(SDLK_j);
  repeat.key.repeat = 1;
  input.handle(repeat, w);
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
  input.handle(click(50, 10), w);  // near the top of the window: not on the button
  EXPECT_EQ(clicks, 0);
  input.handle(click(50, 190), w);
  input.handle(click(50, 190, SDL_MOUSEBUTTONUP), w);
  EXPECT_EQ(clicks, 1);

  input.handle(key(SDLK_ESCAPE), w);
  EXPECT_TRUE(input.quitRequested());
}

}  // namespace
