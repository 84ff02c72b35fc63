#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/small_list.h"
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

void eraseSlot(std::unordered_map<const Component*, std::vector<uint32_t>>& lists,
               const Component* owner, uint32_t slot) {
  auto it = lists.find(owner);
  if (it == lists.end()) return;
  std::erase(it->second, slot);
  if (it->second.empty()) lists.erase(it);
}

// An owner's routine slots as they were before any of them was stopped.
using SlotsAside = SmallList<uint32_t, 8>;

// Queues keep stale tickets until their deadline comes; past this many beyond the live ones
// (waits stopped long before they end) they are dropped at once.
bool tooManyStale(size_t queued, size_t live) { return queued > 2 * live + 64; }
}  // namespace

Scheduler::~Scheduler() {
  for (Entry& e : entries_)
    if (Routine::Handle h = e.handle()) h.destroy();
}

Scheduler::Entry* Scheduler::live(const Ticket& t) {
  if (t.slot >= entries_.size()) return nullptr;
  Entry& e = entries_[t.slot];
  if (e.dead || e.armed != t.stamp) return nullptr;
  return &e;
}

const std::string& Scheduler::keptName(std::string&& name) {
  return *names_.insert(std::move(name)).first;
}

Scheduler::Entry& Scheduler::newEntry(Component* owner, std::string name) {
  uint32_t slot;
  if (!freeEntries_.empty()) {
    slot = freeEntries_.back();
    freeEntries_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  // A slot is mostly taken again by a routine of the same name (a gun paces every shot).
  const std::string* kept = e.name && *e.name == name ? e.name : &keptName(std::move(name));
  // The slot's count of waits goes on, so no ticket of its earlier routines matches.
  const uint32_t armed = e.armed + 1;
  e = Entry{};
  e.armed = armed;
  e.owner = owner;
  e.name = kept;
  e.order = nextOrder_++;
  e.slot = slot;
  e.dead = false;
  link(e);
  ++liveRoutines_;
  return e;
}

void Scheduler::link(Entry& e) {
  OwnerList& list = routinesOf_[e.owner];
  e.prevOfOwner = list.last;
  e.nextOfOwner = kNone;
  if (list.last == kNone)
    list.first = e.slot;
  else
    entries_[list.last].nextOfOwner = e.slot;
  list.last = e.slot;
}

void Scheduler::unlink(Entry& e) {
  auto it = routinesOf_.find(e.owner);
  if (it == routinesOf_.end()) return;
  OwnerList& list = it->second;
  (e.prevOfOwner == kNone ? list.first : entries_[e.prevOfOwner].nextOfOwner) = e.nextOfOwner;
  (e.nextOfOwner == kNone ? list.last : entries_[e.nextOfOwner].prevOfOwner) = e.prevOfOwner;
  e.prevOfOwner = e.nextOfOwner = kNone;
}

template <class Fn>
void Scheduler::forEachOf(const Component* owner, Fn fn) const {
  auto it = routinesOf_.find(owner);
  if (it == routinesOf_.end()) return;
  for (uint32_t s = it->second.first; s != kNone; s = entries_[s].nextOfOwner)
    if (!fn(entries_[s])) return;
}

void Scheduler::start(Component* owner, std::string name, Routine routine) {
  if (!routine) return;
  if (routine.isStep()) {
    const Routine::Step step = routine.releaseStep();
    Entry& e = newEntry(owner, std::move(name));
    e.step = step;
    e.isStep = true;
    firstStep(e);
    return;
  }
  Routine::Handle h = routine.release();
  Entry& e = newEntry(owner, std::move(name));
  e.frame = h.address();
  resume(e);
}

uint64_t Scheduler::stepAskedIn() const {
  return time_.inFixedStep ? time_.fixedStepCount - 1 : time_.fixedStepCount;
}

void Scheduler::firstStep(Entry& e) {
  runStep(e);
  if (e.dead) return;
  // As a coroutine's wait for the next fixed step asked for here.
  e.requested = stepAskedIn();
  const Stepper s{e.order, &e};
  // Started inside another step routine's first step, it may have gone in ahead of an older one.
  auto at = std::upper_bound(steppers_.begin(), steppers_.end(), s,
                             [](const Stepper& a, const Stepper& b) { return a.order < b.order; });
  steppers_.insert(at, s);
}

void Scheduler::runStep(Entry& e) {
  e.running = true;
  const bool more = e.step(*e.owner);
  e.running = false;
  if (!more && !e.dead) markDead(e);
  // Freed only now: while it ran, its slot stayed taken whatever it stopped or started.
  if (e.dead) freeEntry(e.slot);
}

void Scheduler::resume(Entry& e) {
  if (e.dead) return;
  ++e.armed;  // whatever tickets the last wait left are stale now
  const Routine::Handle h = e.handle();
  e.running = true;
  h.resume();
  e.running = false;
  if (h.done()) {
    if (!e.dead) markDead(e);
  } else if (!e.dead) {
    arm(e);
  }
  // Freed only now: while it ran, its slot stayed taken whatever it stopped or started.
  if (e.dead) freeEntry(e.slot);
}

void Scheduler::arm(Entry& e) {
  WaitRequest& asked = e.handle().promise().wait;
  WaitRequest wait = asked;
  asked = {};
  e.requested = time_.frameCount;
  e.onSteps = false;
  // A bare co_await of something else would hang the routine; treat it as the next frame.
  if (wait.kind == WaitKind::None) wait.kind = WaitKind::Frame;
  Ticket t{0, e.slot, e.armed};
  switch (wait.kind) {
    case WaitKind::GameTime:
      e.onSteps = inStep_;
      if (e.onSteps) e.requested = time_.fixedStepCount;
      t.due = askedAt() + wait.seconds - slack(wait.seconds);
      (e.onSteps ? stepTimed_ : gameWaits_).push(t);
      break;
    case WaitKind::RealTime:
      t.due = time_.realtime + wait.seconds - slack(wait.seconds);
      realWaits_.push(t);
      break;
    case WaitKind::FixedStep:
      // Asked for inside a step's handlers: resume at the end of that step; otherwise (after
      // it, or between steps) at the end of the next one.
      e.requested = stepAskedIn();
      stepWaits_.push_back(t);
      break;
    case WaitKind::Frame:
    case WaitKind::None:
      frameWaits_.push_back(t);
      break;
  }
}

void Scheduler::kill(Entry& e) {
  if (e.dead) return;
  markDead(e);
  if (!e.running) freeEntry(e.slot);
}

void Scheduler::markDead(Entry& e) {
  e.dead = true;
  --liveRoutines_;
  // The owner's list stays, empty, for its next routine (a gun paces every shot); it goes when
  // the owner's routines are all stopped, as at its removal.
  unlink(e);
}

void Scheduler::freeEntry(uint32_t slot) {
  // The entry stays, marked dead, for the slot's next routine (its name too, for the likely
  // same name). The frame is destroyed last: its locals may start or stop routines, even in
  // this slot.
  Entry& e = entries_[slot];
  const Routine::Handle h = e.handle();
  e.frame = nullptr;
  e.isStep = false;
  freeEntries_.push_back(slot);
  if (h) h.destroy();
}

void Scheduler::stop(const Component* owner, std::string_view name) {
  SlotsAside slots;  // kills edit the owner's list
  forEachOf(owner, [&](const Entry& e) {
    if (*e.name == name) slots.push_back(e.slot);
    return true;
  });
  for (uint32_t s : slots)
    if (Entry& e = entries_[s]; !e.dead) kill(e);
}

void Scheduler::stopAll(const Component* owner) {
  // Removals and deactivations call this for every component: most have no routine.
  auto it = routinesOf_.find(owner);
  if (it == routinesOf_.end()) return;
  SlotsAside slots;
  forEachOf(owner, [&](const Entry& e) {
    slots.push_back(e.slot);
    return true;
  });
  for (uint32_t s : slots)
    if (Entry& e = entries_[s]; !e.dead) kill(e);
  // Routines its handlers started meanwhile keep the list.
  if (it = routinesOf_.find(owner); it != routinesOf_.end() && it->second.first == kNone)
    routinesOf_.erase(it);
}

bool Scheduler::running(const Component* owner, std::string_view name) const {
  bool found = false;
  forEachOf(owner, [&](const Entry& e) {
    found = *e.name == name;
    return !found;
  });
  return found;
}

double Scheduler::askedAt() const { return inStep_ ? time_.fixedTime : time_.time; }

void Scheduler::invoke(Component* owner, ObjectRef object, std::string operation, double seconds) {
  uint32_t slot;
  if (!freeDelayed_.empty()) {
    slot = freeDelayed_.back();
    freeDelayed_.pop_back();
  } else {
    slot = static_cast<uint32_t>(delayed_.size());
    delayed_.emplace_back();
    delayedLive_.push_back(false);
  }
  const uint64_t order = nextOrder_++;
  const uint32_t stamp = delayed_[slot].stamp + 1;
  delayed_[slot] = {owner, object, std::move(operation), order, inStep_, time_.fixedStepCount,
                    stamp};
  delayedLive_[slot] = true;
  ++liveInvokes_;
  (inStep_ ? stepCalls_ : frameCalls_).push({askedAt() + seconds - slack(seconds), slot, stamp});
  invokesOf_[owner].push_back(slot);
}

void Scheduler::dropDelayed(uint32_t slot) {
  delayedLive_[slot] = false;
  delayed_[slot].operation = {};
  delayed_[slot].object = {};
  freeDelayed_.push_back(slot);
  --liveInvokes_;
}

void Scheduler::cancelInvokes(const Component* owner) {
  auto it = invokesOf_.find(owner);
  if (it == invokesOf_.end()) return;
  for (uint32_t s : it->second) dropDelayed(s);
  invokesOf_.erase(it);
}

template <class IsDue>
void Scheduler::takeDue(std::vector<Ticket>& list, std::vector<Ticket>& due, IsDue isDue) {
  size_t kept = 0;
  for (const Ticket& t : list) {
    const Entry* e = live(t);
    if (!e) continue;
    if (isDue(*e))
      due.push_back(t);
    else
      list[kept++] = t;
  }
  list.resize(kept);
}

template <class MayResume>
void Scheduler::takeDue(DeadlineQueue& queue, double now, std::vector<Ticket>& due,
                        MayResume mayResume) {
  const size_t held = due.size();
  while (!queue.empty() && queue.top().due <= now) {
    Ticket t = queue.pop();
    if (live(t)) due.push_back(t);
  }
  // Those asked for too recently wait in the queue for a later pass.
  auto notYet = std::stable_partition(due.begin() + static_cast<std::ptrdiff_t>(held), due.end(),
                                      [&](const Ticket& t) { return mayResume(*live(t)); });
  for (auto it = notYet; it != due.end(); ++it) queue.push(*it);
  due.erase(notYet, due.end());
}

void Scheduler::sortByStart(std::vector<Ticket>& due) const {
  std::sort(due.begin(), due.end(), [this](const Ticket& a, const Ticket& b) {
    return entries_[a.slot].order < entries_[b.slot].order;
  });
}

void Scheduler::resumeInOrder(std::vector<Ticket>& due, bool withSteppers) {
  sortByStart(due);
  if (!withSteppers) {
    for (const Ticket& t : due)
      if (Entry* e = live(t)) resume(*e);
    return;
  }
  // The step routines go in among the coroutines by start order. Those started during this
  // pass come after everything now in the list and are not due before the next step.
  const size_t steppers = steppers_.size();
  size_t next = 0;
  bool stale = false;
  auto runSteppersBefore = [&](uint64_t order) {
    for (; next < steppers && steppers_[next].order < order; ++next) {
      Entry& e = *steppers_[next].entry;
      if (e.dead || e.order != steppers_[next].order) {
        stale = true;
        continue;
      }
      if (time_.fixedStepCount > e.requested) runStep(e);
      stale = stale || e.dead;
    }
  };
  // A ticket gone stale during the pass (its slot perhaps another routine's by now) has no
  // place among them.
  for (const Ticket& t : due) {
    if (Entry* e = live(t)) {
      runSteppersBefore(e->order);
      resume(*e);
    }
  }
  runSteppersBefore(UINT64_MAX);
  if (stale)
    std::erase_if(steppers_,
                  [](const Stepper& s) { return s.entry->dead || s.entry->order != s.order; });
}

void Scheduler::beginFixedStep() {
  inStep_ = true;
  // Most steps have nothing timed on them.
  if (!stepTimed_.empty() && stepTimed_.top().due <= time_.fixedTime) {
    std::vector<Ticket> due = std::move(scratch_);
    due.clear();
    takeDue(stepTimed_, time_.fixedTime, due,
            [&](const Entry& e) { return time_.fixedStepCount > e.requested; });
    resumeInOrder(due);
    scratch_ = std::move(due);
  }
  if (!stepCalls_.empty()) runDueDelayed(true);
}

void Scheduler::afterFixedStep() {
  if (!stepWaits_.empty() || !steppers_.empty()) {
    std::vector<Ticket> due = std::move(scratch_);
    due.clear();
    takeDue(stepWaits_, due, [&](const Entry& e) { return time_.fixedStepCount > e.requested; });
    resumeInOrder(due, true);
    scratch_ = std::move(due);
  }
  inStep_ = false;
}

void Scheduler::afterFrame() {
  std::vector<Ticket> due = std::move(scratch_);
  due.clear();
  auto beforeThisFrame = [&](const Entry& e) { return time_.frameCount > e.requested; };
  takeDue(frameWaits_, due, beforeThisFrame);
  takeDue(gameWaits_, time_.time, due, beforeThisFrame);
  takeDue(realWaits_, time_.realtime, due, beforeThisFrame);
  resumeInOrder(due);
  scratch_ = std::move(due);
  runDueDelayed(false);
  auto stale = [&](const Ticket& t) { return !live(t); };
  for (DeadlineQueue* q : {&gameWaits_, &stepTimed_, &realWaits_})
    if (tooManyStale(q->size(), liveRoutines_)) q->dropIf(stale);
  auto staleCall = [&](const Ticket& t) {
    return !delayedLive_[t.slot] || delayed_[t.slot].stamp != t.stamp;
  };
  for (DeadlineQueue* q : {&frameCalls_, &stepCalls_})
    if (tooManyStale(q->size(), liveInvokes_)) q->dropIf(staleCall);
}

void Scheduler::runDueDelayed(bool onSteps) {
  DeadlineQueue& queue = onSteps ? stepCalls_ : frameCalls_;
  const double now = onSteps ? time_.fixedTime : time_.time;
  std::vector<Ticket> due, held;
  while (!queue.empty() && queue.top().due <= now) {
    Ticket t = queue.pop();
    if (!delayedLive_[t.slot] || delayed_[t.slot].stamp != t.stamp) continue;
    // A step's call never runs in the step that asked for it.
    if (onSteps && time_.fixedStepCount <= delayed_[t.slot].requestedStep)
      held.push_back(t);
    else
      due.push_back(t);
  }
  for (const Ticket& t : held) queue.push(t);
  std::sort(due.begin(), due.end(), [this](const Ticket& a, const Ticket& b) {
    return delayed_[a.slot].order < delayed_[b.slot].order;
  });
  for (const Ticket& t : due) {
    // An earlier call may have cancelled this one (and its slot gone to another call).
    if (!delayedLive_[t.slot] || delayed_[t.slot].stamp != t.stamp) continue;
    Delayed d = std::move(delayed_[t.slot]);  // the call may ask for more
    eraseSlot(invokesOf_, d.owner, t.slot);
    dropDelayed(t.slot);
    if (d.object && !d.object->isBeingRemoved()) d.owner->call(d.operation);
  }
}

void Scheduler::clearAll() {
  for (Entry& e : entries_)
    if (Routine::Handle h = e.handle(); h && !e.running) h.destroy();
  entries_.clear();
  freeEntries_.clear();
  liveRoutines_ = 0;
  steppers_.clear();
  frameWaits_.clear();
  stepWaits_.clear();
  gameWaits_.clear();
  stepTimed_.clear();
  realWaits_.clear();
  delayed_.clear();
  delayedLive_.clear();
  freeDelayed_.clear();
  liveInvokes_ = 0;
  frameCalls_.clear();
  stepCalls_.clear();
  routinesOf_.clear();
  invokesOf_.clear();
  names_.clear();
}

}  // namespace engine
