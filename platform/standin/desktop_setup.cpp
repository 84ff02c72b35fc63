/*
 * Gives a world its desktop host, then adds the AdEmpty template to it when the content has one.
 * For playback the desktop host passes into a replay backend, and that wrapper is what the Host
 * service receives.
 */
#include "platform/standin/desktop_setup.h"

#include "engine/core/file_text.h"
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
  instantiateBridge(world);
}

void instantiateBridge(engine::World& world) {
  // Through the engine's file reader: on a phone the content is in the APK's assets.
  std::string probe;
  // Only CannotOpen ends here; a file that opens goes on to loadTemplate, whose empty result is
  // skipped too.
  if (engine::readFileText(world.contentDir() + "/templates/AdEmpty.json", 0, probe) ==
      engine::FileRead::CannotOpen)
    return;
  if (engine::TemplateRef bridge = world.resources().loadTemplate("AdEmpty"))
    world.instantiate(bridge);
}

}  // namespace standin
