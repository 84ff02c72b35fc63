// Paces the window's frames to the player's frame cap (30 or 60 a second; see
// ui/player_settings.h), read from the settings store at every frame so that a change in the
// settings panel applies at once. Presenting may or may not wait for the display (a renderer
// that says it does can still return at once, as on a virtual display), so after each frame the
// window sleeps off what is left of the period, unless that is within a little slack, to stay
// in step with a presenting that waits.
#pragma once

#include "engine/core/store.h"

class FramePacer {
 public:
  // The store outlives the pacer (both belong to the window's run).
  explicit FramePacer(const engine::Store& store) : store_(store) {}
  // Seconds per frame at the stored cap.
  double period() const;
  // Whole milliseconds to sleep after a frame whose work took `spentSeconds`.
  unsigned sleepMilliseconds(double spentSeconds) const;

  static constexpr double kSlack = 0.002;

 private:
  const engine::Store& store_;
};
