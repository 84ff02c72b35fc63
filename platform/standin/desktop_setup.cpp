#include "platform/standin/desktop_setup.h"

#include <filesystem>

#include "engine/core/resources.h"
#include "engine/replay/replay_playback.h"
#include "engine/services/host.h"
#include "platform/standin/desktop_host.h"

namespace standin {

void installDesktopHost(engine::World& world, bool playback) {
  auto host = std::make_unique<DesktopHost>(world);
  if (playback)
    world.system<engine::Host>().setBackend(
        std::make_unique<engine::ReplayHostBackend>(std::move(host)));
  else
    world.system<engine::Host>().setBackend(std::move(host));
  if (std::filesystem::exists(world.contentDir() + "/templates/AdEmpty.json"))
    if (engine::TemplateRef bridge = world.resources().loadTemplate("AdEmpty"))
      world.instantiate(bridge);
}

}  // namespace standin
