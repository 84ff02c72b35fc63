#include "monetisation/ad_pause.h"

#include "engine/api/services.h"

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
  world.audio().setVolume(1);
}

}  // namespace ad_pause
