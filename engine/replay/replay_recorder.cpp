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
  // The sticks, the screen size and the safe area as the frame will see them: the world's now,
  // with what is queued of them applied as the frame will apply it. They are recorded as the
  // state they leave, the rest of the queue as events.
  Vec2 sticks[2] = {in.controllerStick(0), in.controllerStick(1)};
  Screen screen = world_.screen();
  // Events the world queued for itself during the last frame come again in a playback; only
  // what came after them is the platform's.
  const std::vector<InputEvent>& queued = in.queued();
  for (size_t i = 0; i < queued.size(); ++i) {
    if (Input::changesState(queued[i]))
      Input::applyState(queued[i], sticks, screen);
    else if (i >= queuedByWorld_)
      frame_.events.push_back(queued[i]);
  }
  if (sticks[0] != sticks_.first || sticks[1] != sticks_.second) {
    frame_.sticks = std::pair{sticks[0], sticks[1]};
    sticks_ = *frame_.sticks;
  }
  for (const auto& [name, value] : in.axes()) {
    auto it = axes_.find(name);
    if (it != axes_.end() && it->second == value) continue;
    frame_.axes.emplace_back(name, value);
    axes_[name] = value;
  }
  const std::pair size{screen.width(), screen.height()};
  if (size != screen_) {
    frame_.screen = size;
    screen_ = size;
  }
  // The insets the screen will hold, after any change of size (a playback sets them after it).
  if (const SafeArea& safe = screen.safeArea(); safe != safeArea_) {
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
