#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// How far short of its deadline a wait of `seconds` still counts as met. Waits come as floats
// (0.1f is 0.10000000149 s) and fixed steps too (0.02f is 0.01999999955 s), so five steps fall
// 4e-9 s short of a 0.1f wait that the arithmetic says they meet. Each float carries a relative
// rounding of at most 2^-24; allowing 2^-20 of the wait covers the wait's own rounding and that
// of the step lengths summed over it with room to spare, while staying far below a step for any
// wait a game asks for (a 1000 s wait: 1 ms). The 1e-9 s floor covers the double sums of times.
double slack(double seconds) { return std::fabs(seconds) * 0x1p-20 + 1e-9; }
}  // namespace

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

void Scheduler::start(Component* owner, ObjectRef object, std::string name, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  entries_.push_back(std::make_unique<Entry>(Entry{owner, object, std::move(name), h, {}}));
  ++routinesOf_[owner];
  Entry& e = *entries_.back();
  resume(e);
}

void Scheduler::resume(Entry& e) {
  if (e.dead) return;
  endStepWait(e);
  e.running = true;
  ++depth_;
  e.handle.resume();
  --depth_;
  e.running = false;
  if (e.handle.done()) {
    if (!e.dead) markDead(e);
  } else if (!e.dead) {
    arm(e);
  }
  if (e.dead && !e.running) {
    e.handle.destroy();
    e.handle = {};
  }
}

void Scheduler::arm(Entry& e) {
  e.wait = e.handle.promise().wait;
  e.handle.promise().wait = {};
  e.requestedFrame = time_.frameCount;
  // NextFixedStep asked for inside a step's handlers: resume at the end of that step;
  // otherwise (after it, or between steps) at the end of the next one.
  e.requestedStep = time_.inFixedStep ? time_.fixedStepCount - 1 : time_.fixedStepCount;
  if (e.wait.kind == WaitKind::GameTime) {
    e.onSteps = inStep_;
    stepTimed_ += e.onSteps ? 1 : 0;
    e.requestedStep = time_.fixedStepCount;
    e.due = askedAt() + e.wait.seconds - slack(e.wait.seconds);
  }
  if (e.wait.kind == WaitKind::RealTime)
    e.due = time_.realtime + e.wait.seconds - slack(e.wait.seconds);
  // A bare co_await of something else would hang the routine; treat it as the next frame.
  if (e.wait.kind == WaitKind::None) e.wait.kind = WaitKind::Frame;
}

void Scheduler::kill(Entry& e) {
  if (e.dead) return;
  markDead(e);
  if (!e.running && e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
}

void Scheduler::endStepWait(Entry& e) {
  if (!e.onSteps) return;
  e.onSteps = false;
  --stepTimed_;
}

void Scheduler::markDead(Entry& e) {
  e.dead = true;
  endStepWait(e);
  auto it = routinesOf_.find(e.owner);
  if (it != routinesOf_.end() && --it->second == 0) routinesOf_.erase(it);
}

bool Scheduler::hasRoutines(const Component* owner) const { return routinesOf_.count(owner) > 0; }

void Scheduler::stop(const Component* owner, std::string_view name) {
  if (!hasRoutines(owner)) return;
  for (auto& e : entries_)
    if (e->owner == owner && e->name == name) kill(*e);
}

void Scheduler::stopAll(const Component* owner) {
  // Removals and deactivations call this for every component: most have no routine.
  if (!hasRoutines(owner)) return;
  for (auto& e : entries_)
    if (e->owner == owner) kill(*e);
}

bool Scheduler::running(const Component* owner, std::string_view name) const {
  if (!hasRoutines(owner)) return false;
  for (const auto& e : entries_)
    if (!e->dead && e->owner == owner && e->name == name) return true;
  return false;
}

double Scheduler::askedAt() const { return inStep_ ? time_.fixedTime : time_.time; }

void Scheduler::invoke(Component* owner, ObjectRef object, std::string operation, double seconds) {
  delayed_.push_back({owner, object, std::move(operation), askedAt() + seconds - slack(seconds),
                      inStep_, time_.fixedStepCount});
  stepDelayed_ += inStep_ ? 1 : 0;
  ++invokesOf_[owner];
}

void Scheduler::cancelInvokes(const Component* owner) {
  auto it = invokesOf_.find(owner);
  if (it == invokesOf_.end()) return;
  invokesOf_.erase(it);
  for (auto& d : delayed_)
    if (d.owner == owner && !d.dead) {
      d.dead = true;
      stepDelayed_ -= d.onSteps ? 1 : 0;
    }
}

void Scheduler::invokeDone(const Component* owner) {
  auto it = invokesOf_.find(owner);
  if (it != invokesOf_.end() && --it->second == 0) invokesOf_.erase(it);
}

void Scheduler::beginFixedStep() {
  inStep_ = true;
  // Most steps have nothing timed on them: skip the walks.
  if (stepTimed_ == 0 && stepDelayed_ == 0) return;
  if (stepTimed_ > 0) {
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = *entries_[i];
      if (!e.dead && e.onSteps && e.wait.kind == WaitKind::GameTime &&
          time_.fixedStepCount > e.requestedStep && time_.fixedTime >= e.due)
        resume(e);
    }
  }
  if (stepDelayed_ > 0) runDueDelayed(true);
  sweep();
}

void Scheduler::afterFixedStep() {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.wait.kind == WaitKind::FixedStep && time_.fixedStepCount > e.requestedStep)
      resume(e);
  }
  inStep_ = false;
  sweep();
}

void Scheduler::afterFrame() {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || time_.frameCount <= e.requestedFrame) continue;
    bool due = (e.wait.kind == WaitKind::Frame) ||
               (e.wait.kind == WaitKind::GameTime && !e.onSteps && time_.time >= e.due) ||
               (e.wait.kind == WaitKind::RealTime && time_.realtime >= e.due);
    if (due) resume(e);
  }
  runDueDelayed(false);
  sweep();
}

void Scheduler::runDueDelayed(bool onSteps) {
  const double now = onSteps ? time_.fixedTime : time_.time;
  size_t m = delayed_.size();
  for (size_t i = 0; i < m; ++i) {
    const Delayed& c = delayed_[i];
    if (c.dead || c.onSteps != onSteps || now < c.due) continue;
    if (onSteps && time_.fixedStepCount <= c.requestedStep) continue;
    delayed_[i].dead = true;
    stepDelayed_ -= c.onSteps ? 1 : 0;
    invokeDone(c.owner);
    Delayed d = delayed_[i];  // the call may append to delayed_
    if (d.object && !d.object->isBeingRemoved()) d.owner->call(d.operation);
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.dead; });
}

void Scheduler::sweep() {
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
}

void Scheduler::clearAll() {
  for (auto& e : entries_)
    if (e->handle && !e->running) e->handle.destroy();
  entries_.clear();
  delayed_.clear();
  routinesOf_.clear();
  invokesOf_.clear();
  stepTimed_ = 0;
  stepDelayed_ = 0;
}

size_t Scheduler::routineCount() const {
  size_t n = 0;
  for (const auto& e : entries_) n += e->dead ? 0 : 1;
  return n;
}

}  // namespace engine
