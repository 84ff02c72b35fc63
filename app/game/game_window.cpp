/*
 * Opens an SDL window and renderer, builds the world and hands it to a WindowReplay, which either
 * records live play or feeds a recording into it. The loop then polls events, steps the world
 * through the replay, builds a draw list, paints and presents it, and sleeps off the rest of the
 * frame's period. Live events go into the world's own input, while a playback's events go to a
 * separate one so that they cannot disturb the recorded run. An exception from loading or from a
 * frame closes the replay as stopped on an error before the function returns 1.
 */
#include "app/game/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/game/frame_pacer.h"
#include "app/game/startup_timing.h"
#include "app/game/window_replay.h"
#include "engine/core/audio.h"
#include "engine/core/log.h"
#include "engine/core/store.h"
#include "engine/core/world.h"
#include "engine/render/spectator.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/services/application.h"
#include "engine/ui/widget_drawing.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/text_entry.h"
#include "platform/sdl/tone_audio.h"
#include "platform/sdl/window_renderer.h"

namespace {

// Owns the SDL handles. It is declared in runGameWindow before the world, the input and the
// painter, and locals are destroyed in reverse order, so those are gone before the renderer and
// window they were given. The handles start null, so a return halfway through the start destroys
// just what was created.
struct Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Sdl() {
    // The renderer goes before the window it draws to, and SDL itself goes last.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

}  // namespace

int runGameWindow(const WindowOptions& options) {
  StartupTiming timing(options.timing, options.started);
  Sdl sdl;
  // The phone's back button reaches the game as a key instead of finishing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "arena: no display to open a window on (%s)\n", SDL_GetError());
    return 2;
  }
  timing.mark("sdl");
  sdl.window = SDL_CreateWindow("Arena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                    (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!sdl.window) {
    std::fprintf(stderr, "arena: the window cannot open (%s)\n", SDL_GetError());
    return 2;
  }
  // No smaller than --size allows, so that a replay holds every size the run had.
  SDL_SetWindowMinimumSize(sdl.window, kWindowSideMin, kWindowSideMin);
  timing.mark("window");
  sdl.renderer = platform::createWindowRenderer(sdl.window, options.software);
  if (!sdl.renderer) {
    std::fprintf(stderr, "arena: no renderer for the window (%s)\n", SDL_GetError());
    return 2;
  }
  timing.mark("renderer");
  // Wanted for the message alone, so a failure here does not stop the start.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl.renderer, &info) == 0)
    std::fprintf(stderr, "arena: drawing with the %s renderer%s\n", info.name,
                 (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", in step with the display" : "");

  // Held by pointer because which constructor runs is known only at run time.
  std::unique_ptr<engine::World> owned = options.content.empty()
                                             ? std::make_unique<engine::World>()
                                             : std::make_unique<engine::World>(options.content);
  engine::World& world = *owned;
  world.log().setEcho(true);
  timing.mark("world");

  platform::SdlInput input(sdl.window, sdl.renderer);
  platform::TextEntry textEntry(sdl.window, sdl.renderer);
  // Declared outside the try so that the catch can still close it. It is null there if record or
  // play itself threw, and set if the scene failed to load after the recording had begun.
  std::unique_ptr<WindowReplay> replay;
  try {
    if (options.replay.empty()) {
      int screenWidth = world.screen().width(), screenHeight = world.screen().height();
      // On a high-DPI display the output has more pixels than the window size asked for, and the
      // recording must start with the size that is drawn.
      SDL_GetRendererOutputSize(sdl.renderer, &screenWidth, &screenHeight);
      // The simulated notch first, so that the recording starts with it.
      world.screen().setSafeArea(options.safeArea);
      replay = WindowReplay::record(world, options, screenWidth, screenHeight);
    } else {
      replay = WindowReplay::play(world, options.replay, options.speed);
    }
    timing.mark("replay");
    // The scene loads after record or play has prepared the world. In a playback its name comes
    // from the recording's header, so the --scene option has no effect there.
    world.loadSceneNow(replay->scene());
    timing.mark("scene");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arena: %s\n", e.what());
    if (replay) replay->finish(true);
    return 1;
  }

  platform::Painter painter(
      sdl.renderer, engine::SpriteCatalogue::forContent(world.contentDir(), &world.log()),
      world.contentDir() + "/resources/art",
      options.fontFile.empty() ? platform::kDefaultFontFile : options.fontFile);
  timing.mark("painter");
  engine::Spectator spectator("Player");
  spectator.zoom(options.zoomSteps);
  // A playback's world hears only the recorded input; the live keys go to an input of the
  // window's own, which the spectator reads its keys from then.
  engine::Input liveKeys;
  engine::Screen liveScreen;
  const FramePacer pacer(world.store());
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  int status = 0;
  bool quit = false;
  std::string shownState;  // a playback's, in the title
  // What the first frame does not need waits until it is on the screen: game controllers
  // (welcome but not needed) and the sound (no scene plays one in its first frame).
  bool startFinished = false;
  auto finishStart = [&] {
    startFinished = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      std::fprintf(stderr, "arena: no game controllers (%s)\n", SDL_GetError());
    timing.mark("controllers");
    if (!options.mute) {
      auto audio = std::make_unique<platform::ToneAudio>();
      // When the device does not open, the new backend is dropped at the end of this block and the
      // world keeps the one it had.
      if (audio->open()) world.audio().setBackend(std::move(audio));
    }
    timing.mark("audio");
    timing.finishAfterFirstFrame();
  };
  for (bool running = true; running;) {
    using Away = platform::SdlInput::Away;
    Away away = Away::None;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // In a playback the queue is drained to its end: `away` stays None, so the early exit below
      // and the settings flush belong to live play.
      if (replay->playback()) {
        quit = quit || WindowReplay::asksToQuit(e);
        replay->control(e);
        input.handle(e, liveKeys);
        continue;
      }
      input.handle(e, world.input());
      textEntry.handle(e);
      // Going away, this frame runs now: on a phone SDL's next poll blocks until the app is
      // back, and a process in the background may be killed.
      away = std::max(away, input.takeAway());
      // Events still queued are read in the next pass.
      if (away != Away::None) break;
    }
    // Skipped in a playback, where the world should see just what was recorded.
    if (!replay->playback() && options.beforeFrame) options.beforeFrame(world);
    timing.mark("events");

    // Taken after the events, at the same point of each pass, so dt covers the whole previous
    // frame including its sleep.
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / static_cast<double>(freq);
    last = now;
    double elapsed = static_cast<double>(now - start) / static_cast<double>(freq);
    // Whatever a frame throws, from its steps or from drawing what they left, ends the run
    // with the match's replay kept for the report.
    try {
      // playedOut also ends the loop further down in the same pass, so the last recorded frame is
      // still drawn and presented.
      if (!replay->playedOut()) replay->stepWorld(dt);
      timing.mark("step");
      if (replay->playback() && replay->describe() != shownState) {
        shownState = replay->describe();
        SDL_SetWindowTitle(sdl.window, ("Arena: " + shownState).c_str());
      }
      // Comes after the step, so settings the game changed while reacting to the pause are flushed
      // too.
      if (away != Away::None) world.store().flush();
      if (replay->playback()) liveKeys.beginFrame(liveScreen);
      spectator.takeKeys(replay->playback() ? liveKeys : world.input(), world);
      // Asked again on each frame while nobody is followed, so the option can still take hold when
      // combatants appear after the start.
      if (options.follow && !spectator.following()) spectator.followNext(world);

      // Drawing and presenting are both skipped in the background; a null target puts the renderer
      // back on its default one.
      if (away == Away::Background) {
        SDL_SetRenderTarget(sdl.renderer, nullptr);
      } else {
        // The order matters: the text entry is brought in line with the stepped world, the list is
        // built, and then the entry adds to that finished list.
        textEntry.sync(world);
        engine::DrawList frame = engine::buildDrawList(world, painter.catalogue(),
                                                       spectator.apply(engine::View::of(world)));
        textEntry.decorate(frame);
        timing.mark("draw");
        painter.draw(frame);
        timing.mark("paint");
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "arena: frame %llu: %s\n",
                   static_cast<unsigned long long>(world.time().frameCount), e.what());
      replay->finish(true);
      return 1;
    }
    // Null when the world has no such system, hence the test before its use below.
    const engine::Application* app = world.findSystem<engine::Application>();
    // The time was read before the step. With --seconds 2, a frame begun at 1.99 s lets the loop
    // go on and one begun at 2.01 s ends it.
    bool finished = quit || input.quitRequested() || (app && app->quitRequested()) ||
                    replay->playedOut() || (options.seconds > 0 && elapsed >= options.seconds);
    if (finished) {
      running = false;
      // Saved before the present, because SDL does not keep the back buffer's contents valid after
      // it. A failed save sets the exit status, but the frame is still presented and the replay
      // finished.
      if (!options.screenshot.empty()) {
        std::string error;
        if (platform::saveScreenshot(sdl.renderer, options.screenshot, &error)) {
          std::fprintf(stderr, "arena: saved the last frame to %s\n", options.screenshot.c_str());
        } else {
          std::fprintf(stderr, "arena: cannot save %s: %s\n", options.screenshot.c_str(),
                       error.c_str());
          status = 1;
        }
      }
    }
    if (away != Away::Background) {
      SDL_RenderPresent(sdl.renderer);
      timing.presented();
    }
    if (!startFinished) finishStart();
    // Includes any wait inside the present. At a cap of 60 the period is 16.7 ms: 5 ms spent
    // leaves a sleep of 12 ms, while 16 ms falls within the slack and gives no sleep.
    double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
    if (const unsigned ms = pacer.sleepMilliseconds(spent)) SDL_Delay(ms);
  }
  replay->finish(false);
  double total =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
  std::fprintf(stderr, "arena: %llu frames in %.1f s (%.0f per second)\n",
               static_cast<unsigned long long>(world.time().frameCount), total,
               total > 0 ? static_cast<double>(world.time().frameCount) / total : 0.0);
  return status;
}
