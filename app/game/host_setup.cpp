#include "app/game/host_setup.h"

#include "engine/services/browser.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/standin/desktop_setup.h"

void installWindowHost(engine::World& world, bool playback) {
  if (!playback)
    world.system<engine::Browser>().setBackend(std::make_unique<platform::SdlBrowser>());
  standin::installDesktopHost(world, playback);
}
