#include "app/game/host_setup.h"

#include <filesystem>

#include "engine/core/resources.h"
#include "engine/services/browser.h"
#include "engine/services/host.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/standin/desktop_host.h"

void installDesktopHost(engine::World& world) {
  world.system<engine::Host>().setBackend(std::make_unique<standin::DesktopHost>(world));
  world.system<engine::Browser>().setBackend(std::make_unique<platform::SdlBrowser>());
  if (std::filesystem::exists(world.contentDir() + "/templates/AdEmpty.json"))
    if (engine::TemplateRef bridge = world.resources().loadTemplate("AdEmpty"))
      world.instantiate(bridge);
}
