#include "app/driver/replay_run.h"

#include <exception>
#include <memory>
#include <ostream>

#include "app/sim/state_hash.h"
#include "engine/core/world.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_playback.h"
#include "engine/replay/replay_session.h"
#include "platform/standin/desktop_setup.h"

namespace driver {

ReplayOutcome playReplay(const engine::Replay& replay, const std::string& contentDir) {
  auto world = std::make_unique<engine::World>(contentDir);
  ReplayOutcome outcome;
  outcome.note = engine::preparePlaybackWorld(*world, replay.header, standin::installDesktopHost);
  engine::ReplayPlayback playback(replay);
  try {
    world->loadSceneNow(replay.header.scene);
    while (!playback.done()) world->step(playback.feed(*world));
  } catch (const std::exception& e) {
    outcome.error = e.what();
  }
  outcome.framesPlayed = playback.framesPlayed();
  outcome.stateHash = stateHash(*world);
  return outcome;
}

int runReplayFile(const std::string& file, const std::string& contentDir, std::ostream& out,
                  std::ostream& err) {
  engine::ReplayReading reading;
  try {
    reading = engine::readReplayFile(file);
  } catch (const engine::ReplayError& e) {
    err << file << ": " << e.what() << "\n";
    return 1;
  }
  const engine::Replay& replay = reading.replay;
  if (reading.cutShort)
    err << file << ": ends early (its run stopped before finishing it); playing its "
        << replay.frames.size() << " frames\n";
  const ReplayOutcome outcome = playReplay(replay, contentDir);
  if (!outcome.note.empty()) err << file << ": " << outcome.note << "\n";
  out << formatStateHash(outcome.stateHash) << std::endl;
  int status = 0;
  if (!outcome.error.empty()) {
    err << file << ": stopped on an error at frame " << outcome.framesPlayed << ": "
        << outcome.error << "\n";
    if (!replay.end || !replay.end->stoppedOnError) status = 1;
  } else if (replay.end && replay.end->stoppedOnError) {
    err << file << ": the recorded run stopped on an error; this playback did not\n";
    status = 1;
  }
  if (replay.end && replay.end->stateHash != outcome.stateHash) {
    err << file << ": the recording ended with " << formatStateHash(replay.end->stateHash)
        << "; this playback differs\n";
    status = 1;
  }
  return status;
}

}  // namespace driver
