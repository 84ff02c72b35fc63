// The window's frame against a blank one, on the same display in the same run: one frame of a
// screen (simulation, draw list and painting with SDL's software renderer, then presenting), and
// a loop that only clears and presents. Screens: the Game scene 10 seconds into a match with the
// player respawned, the menu, the shop, and the Game scene watched as scripts/window-cpu watches
// it (the spectator following a combatant, so that the floor moves in every frame). Run it under
// a display (scripts/bench-window starts Xvfb when there is none); with no display at all it uses
// SDL's dummy driver, where presenting costs next to nothing.
//
// BM_FrameOverBlank alternates a blank frame and a window frame in every iteration and reports
// both and their ratio, so that a loaded machine slows both alike; it and BM_FramePhases time the
// same 1200 frames of each screen in every run. The blank frames go to a second window of the
// same size beside the first (the display is two windows wide, so that neither hides the other):
// cleared in the painter's own window they would spoil the picture it keeps from one frame to
// the next. BM_FramePhases finishes each painted command before the next and reports
// each phase's milliseconds a frame.
//
// With ARENA_BENCH_SHOTS=DIR in the environment, BM_SavedFrames paints 120 frames of each screen
// from its start and saves frames 1, 60 and 120 as DIR/SCREEN-N.bmp: the same frames from every
// build, to compare what two builds draw pixel for pixel.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/spectator.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_drawing.h"
#include "platform/sdl/paint_times.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/window_renderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrame = 1.0 / 60;
// The frames timed of each screen, the same in every run (a match goes another way the longer
// it runs): 20 seconds of it.
constexpr int kMeasuredFrames = 1200;

// The painter's window and the blank frames' own.
struct Display {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Window* blankWindow = nullptr;
  SDL_Renderer* blankRenderer = nullptr;
  Display() {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("Arena bench", 0, 0, kWidth, kHeight, 0);
    blankWindow = SDL_CreateWindow("Arena bench: blank", kWidth, 0, kWidth, kHeight, 0);
    if (window) renderer = platform::createSoftwareRenderer(window);
    if (blankWindow) blankRenderer = platform::createSoftwareRenderer(blankWindow);
    if (!blankRenderer && renderer) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
    if (renderer)
      std::fprintf(stderr, "window bench: video driver %s\n", SDL_GetCurrentVideoDriver());
  }
  ~Display() {
    if (blankRenderer) SDL_DestroyRenderer(blankRenderer);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (blankWindow) SDL_DestroyWindow(blankWindow);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

Display& display() {
  static Display d;
  return d;
}

void blank(SDL_Renderer* r) {
  SDL_SetRenderDrawColor(r, 26, 26, 31, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
}

void BM_BlankClearAndPresent(benchmark::State& state) {
  SDL_Renderer* r = display().blankRenderer;
  if (!r) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) blank(r);
}
BENCHMARK(BM_BlankClearAndPresent)->Unit(benchmark::kMillisecond);

enum Screen : int64_t { kMatch, kMenu, kShop, kFollowed };
const char* screenName(int64_t s) {
  return s == kMatch ? "match" : s == kMenu ? "menu" : s == kShop ? "shop" : "followed";
}

// kMatch: the Game scene 10 seconds in, the player respawned (with the respawn control's key,
// again after every death): bots fighting, pickups around the player. kMenu: the Menu scene.
// kShop: the Game scene's shop, opened from the start panel. kFollowed: the Game scene 10 seconds
// in with the start panel up and the spectator following a combatant, as scripts/window-cpu
// watches it: the floor moves in every frame.
struct Scene {
  engine::World world;
  Screen screen;
  engine::Spectator spectator{"Player"};
  // `settle`: frames run before the first one measured.
  explicit Scene(int64_t which, bool settle = true) : screen(static_cast<Screen>(which)) {
    world.random().setSeed(1);
    world.screen().setSize(kWidth, kHeight);
    world.loadSceneNow(screen == kMenu ? "Menu" : "Game");
    world.step(kFrame);
    if (screen == kShop)
      if (engine::GameObject* o = world.findByPath("Canvas/StartPnl/Shop").get())
        if (auto* b = o->getComponent<engine::Button>()) b->click();
    if (!settle) return;
    for (int i = 0; i < 60 * (screen == kMatch || screen == kFollowed ? 10 : 1); ++i) frame();
  }
  void frame() {
    if (screen == kMatch && !world.findByPath("Player")) world.input().pressKey("Space");
    world.step(kFrame);
    if (screen == kFollowed && !spectator.following()) spectator.followNext(world);
  }
  engine::DrawList drawList(const engine::SpriteCatalogue& catalogue) {
    return engine::buildDrawList(world, catalogue, spectator.apply(engine::View::of(world)));
  }
  void count(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(world.objectCount());
    if (screen != kMatch) return;
    state.counters["combatants"] = static_cast<double>(world.findAllWithTag("Player").size());
    state.counters["human"] = world.findByPath("Player") ? 1 : 0;
  }
};

std::unique_ptr<platform::Painter> painterFor(SDL_Renderer* r, engine::World& world) {
  return std::make_unique<platform::Painter>(
      r, engine::SpriteCatalogue::forContent(world.contentDir()),
      world.contentDir() + "/resources/art");
}

// Processor time of this thread, in seconds: what the window's processor figure counts (the X
// server's work on a present is not in it).
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double since(Uint64 mark) {
  return static_cast<double>(SDL_GetPerformanceCounter() - mark) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// How much of the screen the painter painted a frame (1: all of it, in every frame), and the
// shares of frames it painted whole and scrolled.
void repaints(benchmark::State& state, const platform::Painter& painter) {
  const platform::Painter::Repaints& r = painter.repaints();
  if (r.frames <= 0) return;
  const double screen = static_cast<double>(kWidth) * kHeight;
  state.counters["painted"] =
      (static_cast<double>(r.whole) + static_cast<double>(r.pixels) / screen) /
      static_cast<double>(r.frames);
  state.counters["whole"] = static_cast<double>(r.whole) / static_cast<double>(r.frames);
  state.counters["scrolled"] = static_cast<double>(r.scrolled) / static_cast<double>(r.frames);
}

// 0: simulation only; 1: and the draw list; 2: and painting and presenting (the window's frame).
// Each part times the same 1200 frames of the match, so that the three differ only in the work.
void BM_WindowFrameOfTheMatch(benchmark::State& state) {
  SDL_Renderer* r = display().renderer;
  if (!r) {
    state.SkipWithError("no window");
    return;
  }
  const int64_t parts = state.range(0);
  Scene m(kMatch);
  auto painter = painterFor(r, m.world);
  for (auto _ : state) {
    m.frame();
    if (parts == 0) continue;
    engine::DrawList list = m.drawList(painter->catalogue());
    if (parts == 1) {
      benchmark::DoNotOptimize(list.commands.data());
      continue;
    }
    painter->draw(list);
    painter->present();
  }
  m.count(state);
  state.SetLabel(parts == 0 ? "simulation" : parts == 1 ? "simulation + draw list" : "whole frame");
}
BENCHMARK(BM_WindowFrameOfTheMatch)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// Per iteration: a blank frame, then a window frame of the screen; the time is the window frame's.
void BM_FrameOverBlank(benchmark::State& state) {
  SDL_Renderer* r = display().renderer;
  if (!r) {
    state.SkipWithError("no window");
    return;
  }
  Scene s(state.range(0));
  auto painter = painterFor(r, s.world);
  double blankSeconds = 0, frameSeconds = 0, blankCpu = 0, frameCpu = 0;
  for (auto _ : state) {
    double cpu = threadSeconds();
    Uint64 mark = SDL_GetPerformanceCounter();
    blank(display().blankRenderer);
    blankSeconds += since(mark);
    double now = threadSeconds();
    blankCpu += now - cpu;
    cpu = now;
    mark = SDL_GetPerformanceCounter();
    s.frame();
    painter->draw(s.drawList(painter->catalogue()));
    painter->present();
    double f = since(mark);
    frameSeconds += f;
    frameCpu += threadSeconds() - cpu;
    state.SetIterationTime(f);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["blank_ms"] = blankSeconds * 1000 / n;
  state.counters["frame_ms"] = frameSeconds * 1000 / n;
  // The same on the processor: a present waits for the X server, which these leave out.
  state.counters["blank_cpu_ms"] = blankCpu * 1000 / n;
  state.counters["frame_cpu_ms"] = frameCpu * 1000 / n;
  repaints(state, *painter);
  state.counters["ratio"] = blankSeconds > 0 ? frameSeconds / blankSeconds : 0;
  s.count(state);
  state.SetLabel(screenName(state.range(0)));
}
BENCHMARK(BM_FrameOverBlank)
    ->Arg(kMatch)
    ->Arg(kMenu)
    ->Arg(kShop)
    ->Arg(kFollowed)
    ->UseManualTime()
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// The window frame with each part timed on its own: simulation, draw list, each painting phase,
// presenting. Finishing each command costs a little, so the parts add up to a bit more than
// the frame.
void BM_FramePhases(benchmark::State& state) {
  SDL_Renderer* r = display().renderer;
  if (!r) {
    state.SkipWithError("no window");
    return;
  }
  Scene s(state.range(0));
  auto painter = painterFor(r, s.world);
  platform::PaintTimes times;
  double sim = 0, list = 0, present = 0;
  const int64_t turnedBefore = painter->sprites().made();
  const int64_t tintedBefore = painter->sprites().tinted();
  const int64_t laidBefore = painter->text().laidOut();
  const int64_t textsBefore = painter->text().made();
  for (auto _ : state) {
    Uint64 mark = SDL_GetPerformanceCounter();
    s.frame();
    sim += since(mark);
    mark = SDL_GetPerformanceCounter();
    engine::DrawList l = s.drawList(painter->catalogue());
    list += since(mark);
    painter->draw(l, &times);
    mark = SDL_GetPerformanceCounter();
    painter->present();
    present += since(mark);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["sim_ms"] = sim * 1000 / n;
  state.counters["list_ms"] = list * 1000 / n;
  for (int p = 0; p < platform::PaintTimes::kPhases; ++p) {
    auto phase = static_cast<platform::PaintPhase>(p);
    if (times.perFrame(phase) <= 0) continue;
    std::string name = platform::kPaintPhaseNames[p];
    state.counters[name + "_ms"] = times.msPerFrame(phase);
    state.counters[name + "_n"] = times.perFrame(phase);
  }
  state.counters["present_ms"] = present * 1000 / n;
  repaints(state, *painter);
  // Made a frame: sprite turns, sprite textures, text layouts and text textures not met before.
  state.counters["turned_n"] = static_cast<double>(painter->sprites().made() - turnedBefore) / n;
  state.counters["tinted_n"] = static_cast<double>(painter->sprites().tinted() - tintedBefore) / n;
  state.counters["laid_n"] = static_cast<double>(painter->text().laidOut() - laidBefore) / n;
  state.counters["texts_n"] = static_cast<double>(painter->text().made() - textsBefore) / n;
  state.SetLabel(screenName(state.range(0)));
}
BENCHMARK(BM_FramePhases)
    ->Arg(kMatch)
    ->Arg(kMenu)
    ->Arg(kShop)
    ->Arg(kFollowed)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// Frames 1, 60 and 120 of each screen from its start, saved (see the top of the file).
void BM_SavedFrames(benchmark::State& state, std::string dir) {
  SDL_Renderer* r = display().renderer;
  if (!r) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    for (int64_t screen : {kMatch, kMenu, kShop, kFollowed}) {
      Scene s(screen, false);
      auto painter = painterFor(r, s.world);
      for (int i = 1; i <= 120; ++i) {
        s.frame();
        painter->draw(s.drawList(painter->catalogue()));
        if (i == 1 || i == 60 || i == 120) {
          std::string file = dir + "/" + screenName(screen) + "-" + std::to_string(i) + ".bmp";
          std::string error;
          if (!platform::saveScreenshot(r, file, &error)) state.SkipWithError(error.c_str());
        }
        painter->present();
      }
    }
  }
}
const bool kSavedFrames = [] {
  if (const char* dir = std::getenv("ARENA_BENCH_SHOTS"))
    benchmark::RegisterBenchmark("BM_SavedFrames", BM_SavedFrames, std::string(dir))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
