#include "monetisation/ad_pause.h"

#include "engine/api/services.h"
#include "ui/player_settings.h"

namespace ad_pause {

void PauseOn(engine::World& world, bool& isPause) {
  if (world.time().timeScale == 0) isPause = true;
  world.setTimeScale(0);
  world.audio().setVolume(0);
}

void PauseOff(engine::World& world, bool& isPause) {
  world.setTimeScale(1);
  if (isPause) {
    world.setTimeScale(0);
    isPause = false;
  }
  // Back to the player's own volume (full unless the settings say less), not to full.
  world.audio().setVolume(player_settings::values(world.store()).volume);
}

}  // namespace ad_pause
