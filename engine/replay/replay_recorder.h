// Records a world's run into a replay file as it goes: call beforeStep with the step just
// before the world steps (it takes what the platform queued for that frame) and afterStep just
// after (the frame goes to the file with the host replies delivered during it).
#pragma once

#include <map>
#include <string>

#include "../core/world.h"
#include "replay_file.h"

namespace engine {

class ReplayRecorder {
 public:
  explicit ReplayRecorder(World& world) : world_(world) {}
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Writes the header; false (with error()) when the file cannot be written. The header's
  // screen size and safe area are the world's from here on; each later change of either is
  // recorded with the frame it came before.
  bool start(const std::string& path, const ReplayHeader& header);
  // Returns the step to run the world with: `dt` held within what a replay holds (a frame of
  // over an hour, as after the process was stopped, runs as an hour; one that is not a number
  // as none), so that the playback steps exactly as the run did.
  double beforeStep(double dt);
  void afterStep();
  // Ends the file with the state hash.
  void finish(uint64_t stateHash, bool stoppedOnError);
  bool recording() const { return writer_.isOpen(); }
  const std::string& path() const { return writer_.path(); }
  const std::string& error() const { return writer_.error(); }

 private:
  void stopTapping();

  World& world_;
  ReplayWriter writer_;
  ReplayFrame frame_;
  bool pending_ = false;      // beforeStep ran, afterStep not yet
  size_t queuedByWorld_ = 0;  // input events the world queued during its last frame
  std::pair<Vec2, Vec2> sticks_{};
  std::map<std::string, float> axes_;
  std::pair<int, int> screen_{};
  SafeArea safeArea_{};
};

}  // namespace engine
