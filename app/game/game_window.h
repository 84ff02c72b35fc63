// The game in a window: loads a scene, runs the engine loop in real time and draws every frame.
#pragma once

#include <string>

#include "engine/services/input.h"

struct WindowOptions {
  std::string scene = "Menu";  // the first scene of the build order
  double seconds = 0;          // quit after this much real time; 0 runs until closed
  std::string screenshot;      // save the last frame here (BMP)
  int width = 1280, height = 720;
  // A simulated notch: the safe area's insets in pixels (live play only).
  engine::SafeArea safeArea;
  bool software = false;  // skip the hardware renderer
  bool mute = false;
  bool follow = false;  // the spectator follows a combatant from the start
  int zoomSteps = 0;    // the spectator's zoom, in steps of 1.25
  std::string store;    // settings folder; empty: the per-user data folder
  std::string content;  // content folder; empty: the game's own
  long long seed = -1;  // seed of the shared random generator; negative: from the clock
  std::string replay;   // play this replay back instead of live input
};

// Exit status: 0 after a normal end, 1 when the scene or the replay cannot be loaded, a frame
// stops on an error or the screenshot cannot be written, 2 when no window can open (no display).
int runGameWindow(const WindowOptions& options);
