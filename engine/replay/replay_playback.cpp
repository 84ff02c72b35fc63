#include "engine/replay/replay_playback.h"

#include "engine/core/input.h"

namespace engine {

namespace {

class FramesInMemory : public ReplayFrameSource {
 public:
  explicit FramesInMemory(std::vector<ReplayFrame> frames) : frames_(std::move(frames)) {}
  size_t frameCount() const override { return frames_.size(); }
  void next(ReplayFrame& frame) override { frame = frames_.at(next_++); }

 private:
  std::vector<ReplayFrame> frames_;
  size_t next_ = 0;
};

}  // namespace

ReplayPlayback::ReplayPlayback(std::vector<ReplayFrame> frames)
    : frames_(std::make_unique<FramesInMemory>(std::move(frames))) {}

double ReplayPlayback::feed(World& world) {
  frames_->next(frame_);
  ++next_;
  const ReplayFrame& f = frame_;
  Input& in = world.input();
  for (const InputEvent& e : f.events) in.queue(e);
  // The changes of state are queued as the platform queues them, for the frame to apply.
  if (f.sticks) {
    in.controllerStickMoved(0, f.sticks->first);
    in.controllerStickMoved(1, f.sticks->second);
  }
  for (const auto& [name, value] : f.axes) in.setAxis(name, value);
  // The size first: it holds the insets the screen was asked for within the new size, and a
  // safe area recorded with it is the one the screen then held.
  if (f.screen) in.screenResized(f.screen->first, f.screen->second);
  if (f.safeArea) in.safeAreaChanged(*f.safeArea);
  Host& host = world.system<Host>();
  for (const HostMessage& m : f.hostReplies) host.post(m);
  return f.dt;
}

ReplayHostBackend::ReplayHostBackend(std::unique_ptr<HostBackend> host)
    : host_(std::move(host)), unheard_(std::make_shared<HostInbox>()) {
  if (host_) host_->connect(unheard_);
}

}  // namespace engine
