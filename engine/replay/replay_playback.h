// Plays a replay into a world: feed() puts the next frame's input, screen size and host replies
// where the platform and the host would have put them, and returns the step to run it with.
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/replay/replay.h"
#include "engine/services/host.h"

namespace engine {

class ReplayPlayback {
 public:
  explicit ReplayPlayback(Replay replay) : replay_(std::move(replay)) {}
  const Replay& replay() const { return replay_; }
  bool done() const { return next_ >= replay_.frames.size(); }
  size_t framesPlayed() const { return next_; }
  // The next frame's step; call only when not done.
  double feed(World& world);

 private:
  Replay replay_;
  size_t next_ = 0;
};

// The host for a playback: calls and static fields go to the host the recording had (so the
// world sees the same answers and the same stand-in screens), but its replies go nowhere: the
// recorded ones are delivered instead, at the frames they were delivered then.
class ReplayHostBackend : public HostBackend {
 public:
  explicit ReplayHostBackend(std::unique_ptr<HostBackend> host);
  bool call(const std::string& method, const std::string* arg) override {
    return host_ && host_->call(method, arg);
  }
  std::optional<std::string> staticText(const std::string& field) override {
    return host_ ? host_->staticText(field) : std::nullopt;
  }

 private:
  std::unique_ptr<HostBackend> host_;
  // What the wrapped host replies; bounded by the inbox itself and never delivered.
  std::shared_ptr<HostInbox> unheard_;
};

}  // namespace engine
