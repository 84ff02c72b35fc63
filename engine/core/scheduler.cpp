#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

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
  // Asked for inside a fixed step: resume at the end of that step; otherwise at the next one.
  e.requestedStep = time_.inFixedStep ? time_.fixedStepCount - 1 : time_.fixedStepCount;
  if (e.wait.kind == WaitKind::GameTime) e.deadline = time_.time + e.wait.seconds;
  if (e.wait.kind == WaitKind::RealTime) e.deadline = time_.realtime + e.wait.seconds;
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

void Scheduler::markDead(Entry& e) {
  e.dead = true;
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

void Scheduler::invoke(Component* owner, ObjectRef object, std::string operation, double seconds) {
  delayed_.push_back({owner, object, std::move(operation), time_.time + seconds});
  ++invokesOf_[owner];
}

void Scheduler::cancelInvokes(const Component* owner) {
  auto it = invokesOf_.find(owner);
  if (it == invokesOf_.end()) return;
  invokesOf_.erase(it);
  for (auto& d : delayed_)
    if (d.owner == owner) d.dead = true;
}

void Scheduler::invokeDone(const Component* owner) {
  auto it = invokesOf_.find(owner);
  if (it != invokesOf_.end() && --it->second == 0) invokesOf_.erase(it);
}

void Scheduler::afterFixedStep() {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.wait.kind == WaitKind::FixedStep && time_.fixedStepCount > e.requestedStep)
      resume(e);
  }
  sweep();
}

void Scheduler::afterFrame() {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || time_.frameCount <= e.requestedFrame) continue;
    bool due = (e.wait.kind == WaitKind::Frame) ||
               (e.wait.kind == WaitKind::GameTime && time_.time >= e.deadline - 1e-9) ||
               (e.wait.kind == WaitKind::RealTime && time_.realtime >= e.deadline - 1e-9);
    if (due) resume(e);
  }
  size_t m = delayed_.size();
  for (size_t i = 0; i < m; ++i) {
    if (delayed_[i].dead || time_.time < delayed_[i].deadline - 1e-9) continue;
    delayed_[i].dead = true;
    invokeDone(delayed_[i].owner);
    Delayed d = delayed_[i];  // the call may append to delayed_
    if (d.object && !d.object->isBeingRemoved()) d.owner->call(d.operation);
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.dead; });
  sweep();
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
}

size_t Scheduler::routineCount() const {
  size_t n = 0;
  for (const auto& e : entries_) n += e->dead ? 0 : 1;
  return n;
}

}  // namespace engine
