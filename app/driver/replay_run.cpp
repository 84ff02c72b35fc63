/*
 * Feeds recorded frames into a fresh world and compares the hash of its final state with the one
 * the recording ended on. runReplayFile opens the stream, hands it to a playback and calls
 * playReplay, which returns errors from loading or stepping in the outcome instead of throwing
 * them. The exit status is then worked out from that outcome and the recording's end, if it has
 * one.
 */
#include "app/driver/replay_run.h"

#include <exception>
#include <memory>
#include <optional>
#include <ostream>

#include "app/sim/state_hash.h"
#include "engine/core/world.h"
#include "engine/replay/replay_playback.h"
#include "engine/replay/replay_session.h"
#include "engine/replay/replay_stream.h"
#include "platform/standin/desktop_setup.h"

namespace driver {

ReplayOutcome playReplay(const engine::ReplayHeader& header, engine::ReplayPlayback& playback,
                         const std::string& contentDir) {
  auto world = std::make_unique<engine::World>(contentDir);
  ReplayOutcome outcome;
  outcome.note = engine::preparePlaybackWorld(*world, header, standin::installDesktopHost);
  try {
    world->loadSceneNow(header.scene);
    while (!playback.done()) world->step(playback.feed(*world));
  } catch (const engine::ReplayError& e) {
    outcome.error = e.what();
    // Kept apart from other exceptions because a file that cannot be read gives status 1 even when
    // the recorded run stopped on an error too.
    outcome.unreadable = true;
  } catch (const std::exception& e) {
    outcome.error = e.what();
  }
  outcome.framesPlayed = playback.framesPlayed();
  // Taken after an error as well, so a run that stopped early can still be compared at the point
  // where it stopped.
  outcome.stateHash = stateHash(*world);
  return outcome;
}

ReplayOutcome playReplay(const engine::Replay& replay, const std::string& contentDir) {
  engine::ReplayPlayback playback(replay.frames);
  return playReplay(replay.header, playback, contentDir);
}

int runReplayFile(const std::string& file, const std::string& contentDir, std::ostream& out,
                  std::ostream& err) {
  std::unique_ptr<engine::ReplayStream> stream;
  try {
    stream = engine::ReplayStream::openFile(file);
  } catch (const engine::ReplayError& e) {
    err << file << ": " << e.what() << "\n";
    return 1;
  }
  const std::optional<engine::ReplayEnd> end = stream->end();
  if (stream->cutShort())
    err << file << ": ends early (its run stopped before finishing it); playing its "
        << stream->frameCount() << " frames\n";
  // Copied out, like `end` above, before the stream is moved into the playback; `stream` is null
  // after that.
  const engine::ReplayHeader header = stream->header();
  engine::ReplayPlayback playback(std::move(stream));
  const ReplayOutcome outcome = playReplay(header, playback, contentDir);
  if (!outcome.note.empty()) err << file << ": " << outcome.note << "\n";
  out << formatStateHash(outcome.stateHash) << std::endl;
  int status = 0;
  if (!outcome.error.empty()) {
    err << file << ": stopped on an error at frame " << outcome.framesPlayed << ": "
        << outcome.error << "\n";
    if (!end || !end->stoppedOnError || outcome.unreadable) status = 1;
  } else if (end && end->stoppedOnError) {
    err << file << ": the recorded run stopped on an error; this playback did not\n";
    status = 1;
  }
  // A recording without an end has no hash to compare, so playing it through without an error
  // gives 0.
  if (end && end->stateHash != outcome.stateHash) {
    err << file << ": the recording ended with " << formatStateHash(end->stateHash)
        << "; this playback differs\n";
    status = 1;
  }
  return status;
}

}  // namespace driver
