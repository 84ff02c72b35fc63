// Pausing and muting the game while an advertisement is on screen, and restoring it after:
// a game that was already paused stays paused; every other one runs at time scale 1; the
// sound comes back at the player's stored volume.
#pragma once

#include "engine/api/world.h"

namespace ad_pause {
// `isPause` remembers that the game was paused before the advertisement.
void PauseOn(engine::World& world, bool& isPause);
void PauseOff(engine::World& world, bool& isPause);
}  // namespace ad_pause
