// arena-driver --replay FILE: plays a replay headless, with the desktop's stand-in host wrapped
// as in the window's playback, and prints the state hash the recording printed at its end.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/replay/replay.h"
#include "engine/replay/replay_playback.h"

namespace driver {

struct ReplayOutcome {
  uint64_t stateHash = 0;
  size_t framesPlayed = 0;
  std::string error;        // the exception a frame (or the scene's load) threw, as the run did
  bool unreadable = false;  // the error is the file's: a frame could not be read
  std::string note;         // what differs from the recording's setting, if anything
};

// Plays every frame of `playback` into a fresh world over `contentDir`, set up as `header` says.
ReplayOutcome playReplay(const engine::ReplayHeader& header, engine::ReplayPlayback& playback,
                         const std::string& contentDir);
// The same for a replay in memory.
ReplayOutcome playReplay(const engine::Replay& replay, const std::string& contentDir);

// Reads and plays FILE, as a stream. Prints "state hash: H" on `out`. Status 0 when the playback
// ends as the recording did, 1 when the file is refused, the playback stops on an error the
// recording did not, or the hashes differ (each said on `err`).
int runReplayFile(const std::string& file, const std::string& contentDir, std::ostream& out,
                  std::ostream& err);

}  // namespace driver
