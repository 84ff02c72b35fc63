// Plays a replay into a world, and the host a playback talks to.
#pragma once

#include <memory>
#include <vector>

#include "../core/world.h"
#include "../services/host.h"
#include "replay.h"

namespace engine {

// Plays a replay's frames into a world: feed() puts the next frame's input, screen size, safe
// area and host replies where the platform and the host would have put them, and returns the
// step to run it with.
class ReplayPlayback {
 public:
  explicit ReplayPlayback(std::unique_ptr<ReplayFrameSource> frames) : frames_(std::move(frames)) {}
  // Frames in memory.
  explicit ReplayPlayback(std::vector<ReplayFrame> frames);
  bool done() const { return next_ >= frames_->frameCount(); }
  size_t framesPlayed() const { return next_; }
  size_t frameCount() const { return frames_->frameCount(); }
  // The next frame's step; call only when not done. Throws ReplayError when the frame cannot be
  // read (a file that changed since it was opened).
  double feed(World& world);

 private:
  std::unique_ptr<ReplayFrameSource> frames_;
  ReplayFrame frame_;  // the one in hand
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
