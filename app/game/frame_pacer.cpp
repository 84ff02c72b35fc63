#include "app/game/frame_pacer.h"

#include <cmath>

#include "ui/player_settings.h"

double FramePacer::period() const { return 1.0 / player_settings::read(store_, "frameCap"); }

unsigned FramePacer::sleepMilliseconds(double spentSeconds) const {
  const double period = this->period();
  // Written so that a time that is not a number sleeps not at all.
  if (!(spentSeconds < period - kSlack)) return 0;
  return static_cast<unsigned>(std::lround((period - spentSeconds) * 1000));
}
