// The game in a window: loads a scene, runs the engine loop in real time and draws every frame.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/replay/replay_session.h"

struct WindowOptions {
  std::string scene = "Menu";  // the first scene of the build order
  double seconds = 0;          // quit after this much real time; 0 runs until closed
  std::string screenshot;      // save the last frame here (PNG or BMP, by the name)
  int width = 1280, height = 720;
  // A simulated notch: the safe area's insets in pixels (live play only).
  engine::SafeArea safeArea;
  bool software = false;  // skip the hardware renderer
  bool mute = false;
  bool follow = false;      // the spectator follows a combatant from the start
  int zoomSteps = 0;        // the spectator's zoom, in steps of 1.25
  std::string store;        // settings folder; empty: the per-user data folder
  std::string content;      // content folder; empty: the game's own
  long long seed = -1;      // seed of the shared random generator; negative: from the clock
  std::string replay;       // play this replay back instead of live input
  int speed = 1;            // recorded frames played for each drawn one (1..16)
  bool fullscreen = false;  // the whole display (a phone)
  std::string fontFile;     // empty: the desktop's (platform/sdl/text_cache.h)
  // The host activity of a recorded run; empty: the desktop stand-in host (host_setup.h).
  engine::HostInstaller installHost;
  // Runs before each live frame's step (a phone hands the display cutout to the screen here).
  std::function<void(engine::World&)> beforeFrame;
  // Print what each step of the start cost at the first presented frame (startup_timing.h),
  // counted from `started`: the options are made first thing in main.
  bool timing = false;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// The window's sides in pixels (--size); a replay holds screens of these sizes.
inline constexpr int kWindowSideMin = 64, kWindowSideMax = 16384;

// The window's loop ends when the window is closed, the game asks to quit (the menu's question),
// a replay has played out or the time is up. When the window loses focus or the application
// goes to the background (where a phone may kill it), the frame runs at once, so the game
// hears "OnApplicationPause", and the settings store is made durable before the loop goes on;
// in the background nothing is drawn.
//
// Exit status: 0 after a normal end, 1 when the scene or the replay cannot be loaded, a frame
// stops on an error or the screenshot cannot be written, 2 when no window can open (no display).
int runGameWindow(const WindowOptions& options);
