// Frame and game time. Game time runs at `timeScale` × real time; 0 pauses it (no fixed steps,
// game-time waits stand still) while real time goes on.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;                  // game seconds of this frame (scaled, clamped)
  float unscaledDeltaTime = 0;          // real seconds of this frame
  float fixedDeltaTime = 0.02f;         // length of one fixed step, game seconds
  float maximumDeltaTime = 0.3333333f;  // a frame never advances game time by more
  float timeScale = 1;
  double time = 0;          // game time since the world started
  double realtime = 0;      // real time since the world started
  double fixedTime = 0;     // game time at the last fixed step
  uint64_t frameCount = 0;  // frames completed
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
  // Inside a fixed step deltaTime reads as the step length.
  float stepLength() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
