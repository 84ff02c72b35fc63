// The window's frame against a blank one, on the same display in the same run: one frame of the
// Game scene with the player respawned (simulation, draw list and painting with SDL's software
// renderer, then presenting), and a loop that only clears and presents. Run it under a display
// (scripts/bench-window starts Xvfb when there is none); with no display at all it uses SDL's
// dummy driver, where presenting costs next to nothing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/services/input.h"
#include "engine/services/random.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/window_renderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrame = 1.0 / 60;

struct Display {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Display() {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("Arena bench", 0, 0, kWidth, kHeight, 0);
    if (window) renderer = platform::createSoftwareRenderer(window);
    if (renderer)
      std::fprintf(stderr, "window bench: video driver %s\n", SDL_GetCurrentVideoDriver());
  }
  ~Display() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

Display& display() {
  static Display d;
  return d;
}

void BM_BlankClearAndPresent(benchmark::State& state) {
  SDL_Renderer* r = display().renderer;
  if (!r) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 26, 26, 31, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
}
BENCHMARK(BM_BlankClearAndPresent)->Unit(benchmark::kMillisecond);

// The Game scene 10 seconds in, the player respawned (with the respawn control's key, again
// after every death): bots fighting, pickups around the player.
struct Match {
  engine::World world;
  Match() {
    world.random().setSeed(1);
    world.screen().setSize(kWidth, kHeight);
    world.loadSceneNow("Game");
    world.step(kFrame);
    for (int i = 0; i < 60 * 10; ++i) frame();
  }
  void frame() {
    if (!world.findByPath("Player")) world.input().pressKey("Space");
    world.step(kFrame);
  }
  void count(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["combatants"] = static_cast<double>(world.findAllWithTag("Player").size());
    state.counters["human"] = world.findByPath("Player") ? 1 : 0;
  }
};

// 0: simulation only; 1: and the draw list; 2: and painting and presenting (the window's frame).
void BM_WindowFrameOfTheMatch(benchmark::State& state) {
  SDL_Renderer* r = display().renderer;
  if (!r) {
    state.SkipWithError("no window");
    return;
  }
  const int64_t parts = state.range(0);
  Match m;
  platform::Painter painter(r, engine::SpriteCatalogue::forContent(m.world.contentDir()),
                            m.world.contentDir() + "/resources/art");
  for (auto _ : state) {
    m.frame();
    if (parts == 0) continue;
    engine::DrawList list = engine::buildDrawList(m.world, painter.catalogue());
    if (parts == 1) {
      benchmark::DoNotOptimize(list.commands.data());
      continue;
    }
    painter.draw(list);
    SDL_RenderPresent(r);
  }
  m.count(state);
  state.SetLabel(parts == 0 ? "simulation" : parts == 1 ? "simulation + draw list" : "whole frame");
}
BENCHMARK(BM_WindowFrameOfTheMatch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
