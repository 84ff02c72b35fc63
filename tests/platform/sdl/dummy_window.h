// A hidden window with a software renderer on SDL's dummy video driver, for tests that need a
// real SDL window and event queue but no display.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

struct DummyWindowTest : ::testing::Test {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  explicit DummyWindowTest(int width = 1280, int height = 720) : width_(width), height_(height) {}

  void SetUp() override {
    // The dummy driver is there only when asked for by name.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_VideoInit("dummy"), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, width_, height_, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_VideoQuit();
  }

 private:
  int width_, height_;
};
