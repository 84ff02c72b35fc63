// The replays a player's data folder keeps: each run of the window records into a new file
// named after the time it started (so names sort oldest first), and only the latest few are
// kept. A replay of a run that stopped on an error is renamed with "-error" and kept apart:
// the normal rotation never removes it, only a newer error replay beyond the same count does.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

inline constexpr size_t kReplaysKept = 5;

// A file name in `folder` not taken yet, for a run started at `now`.
std::string newReplayPath(const std::string& folder, std::chrono::system_clock::time_point now);
// Removes the oldest replays of each kind (normal, error) beyond `keep`, never `current` (the
// run's own file). Only names newReplayPath makes are replays; other files stay.
void keepLatestReplays(const std::string& folder, size_t keep = kReplaysKept,
                       const std::string& current = {});
// Renames a replay as one that stopped on an error; returns its path (the old one when the
// rename fails).
std::string markStoppedOnError(const std::string& path);

}  // namespace engine
