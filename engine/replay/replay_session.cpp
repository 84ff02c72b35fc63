/*
 * Brings a world to the state a run starts from, for recording or for playback. The first function
 * fills a ReplayHeader from the world as it goes; the second puts that header's values into
 * another world in the same order. Both leave loading the scene to the caller.
 */
#include "engine/replay/replay_session.h"

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/store.h"
#include "engine/services/deployment.h"

namespace engine {

ReplayHeader prepareRecordedWorld(World& world, uint64_t seed, const std::string& storeFolder,
                                  const HostInstaller& installHost, int screenWidth,
                                  int screenHeight, const std::string& scene) {
  ReplayHeader header;
  header.gameVersion = gameVersion();
  header.seed = seed;
  header.scene = scene;
  header.deployment = world.system<Deployment>().fingerprint();
  world.random().setSeed(seed);
  if (!storeFolder.empty()) world.store().open(storeFolder);
  // Taken before the host is installed, so what the host writes to the store is left out; at
  // playback the host is installed over these same values.
  header.store = world.store().values();
  if (installHost) installHost(world, false);
  world.screen().setSize(screenWidth, screenHeight);
  header.screenWidth = world.screen().width();
  header.screenHeight = world.screen().height();
  header.safeArea = world.screen().safeArea();
  return header;
}

std::string preparePlaybackWorld(World& world, const ReplayHeader& header,
                                 const HostInstaller& installHost) {
  world.random().setSeed(header.seed);
  Store& store = world.store();
  for (const auto& [key, value] : header.store) {
    if (const int32_t* n = std::get_if<int32_t>(&value))
      store.setInt(key, *n);
    else
      store.setString(key, std::get<std::string>(value));
  }
  if (installHost) installHost(world, true);
  world.screen().setSize(header.screenWidth, header.screenHeight);
  // Set after the size, since the screen holds the insets within the size it has.
  world.screen().setSafeArea(header.safeArea);
  // A difference only yields a note; the world is ready to play either way.
  if (header.deployment != world.system<Deployment>().fingerprint())
    return "recorded with other deployment settings (content/deployment.json); the playback may "
           "go another way";
  return {};
}

}  // namespace engine
