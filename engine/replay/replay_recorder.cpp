#include "engine/replay/replay_recorder.h"

#include <algorithm>

#include "engine/services/host.h"

namespace engine {

ReplayRecorder::~ReplayRecorder() { stopTapping(); }

void ReplayRecorder::stopTapping() { world_.system<Host>().setDeliveryTap(nullptr); }

bool ReplayRecorder::start(const std::string& path, const ReplayHeader& header) {
  if (!writer_.open(path, header)) return false;
  Input& in = world_.input();
  sticks_ = {in.controllerStick(0), in.controllerStick(1)};
  axes_ = in.axes();
  screen_ = {header.screenWidth, header.screenHeight};
  safeArea_ = header.safeArea;
  world_.system<Host>().setDeliveryTap(
      [this](const HostMessage& m) { frame_.hostReplies.push_back(m); });
  return true;
}

double ReplayRecorder::beforeStep(double dt) {
  dt = dt >= 0 ? std::min(dt, replay_limits::kMaxStep) : 0;
  frame_ = ReplayFrame{};
  frame_.dt = dt;
  pending_ = writer_.isOpen();
  if (!pending_) return dt;
  const Input& in = world_.input();
  // Events the world queued for itself during the last frame come again in a playback; only
  // what came after them is the platform's.
  const std::vector<InputEvent>& queued = in.queued();
  frame_.events.assign(
      queued.begin() + static_cast<std::ptrdiff_t>(std::min(queuedByWorld_, queued.size())),
      queued.end());
  const std::pair sticks{in.controllerStick(0), in.controllerStick(1)};
  if (sticks.first != sticks_.first || sticks.second != sticks_.second) {
    frame_.sticks = sticks;
    sticks_ = sticks;
  }
  for (const auto& [name, value] : in.axes()) {
    auto it = axes_.find(name);
    if (it != axes_.end() && it->second == value) continue;
    frame_.axes.emplace_back(name, value);
    axes_[name] = value;
  }
  const std::pair screen{world_.screen().width(), world_.screen().height()};
  if (screen != screen_) {
    frame_.screen = screen;
    screen_ = screen;
  }
  // The insets the screen holds now, after any change of size (a playback sets them after it).
  if (const SafeArea& safe = world_.screen().safeArea(); safe != safeArea_) {
    frame_.safeArea = safe;
    safeArea_ = safe;
  }
  return dt;
}

void ReplayRecorder::afterStep() {
  queuedByWorld_ = world_.input().queued().size();
  if (pending_) writer_.frame(frame_);
  pending_ = false;
  frame_ = ReplayFrame{};
}

void ReplayRecorder::finish(uint64_t stateHash, bool stoppedOnError) {
  stopTapping();
  afterStep();  // a frame that threw out of its step is part of the run
  writer_.finish(ReplayEnd{stateHash, stoppedOnError});
}

}  // namespace engine
