// How a recorded run starts, and how its playback starts the same way: the seed, the store,
// the host (with what comes with it), the screen size and its safe area, in this order, then the
// scene. The window, the driver and the tests all start through these two, so the order cannot
// drift.
#pragma once

#include <functional>
#include <string>

#include "../core/world.h"
#include "replay.h"

namespace engine {

// Installs the host and whatever the platform puts in the world beside it; `playback` asks for
// the host wrapped in a ReplayHostBackend.
using HostInstaller = std::function<void(World&, bool playback)>;

// Seeds the world, opens the store in `storeFolder` (in memory when empty), installs the host
// and sets the screen size. Returns the header to record, which holds the store's values as
// they were when it opened and the safe area the platform set on the world's screen (any later
// change is the recorder's). Does not load the scene.
ReplayHeader prepareRecordedWorld(World& world, uint64_t seed, const std::string& storeFolder,
                                  const HostInstaller& installHost, int screenWidth,
                                  int screenHeight, const std::string& scene);

// The same for a playback: the store lives in memory, holding the recorded values. Returns a
// note when something the replay cannot carry differs from the recording (the deployment
// settings, which it only fingerprints), empty otherwise.
std::string preparePlaybackWorld(World& world, const ReplayHeader& header,
                                 const HostInstaller& installHost);

}  // namespace engine
