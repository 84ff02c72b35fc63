// Runs timed routines and delayed calls for the world. Owned by the world; game code reaches it
// through Component::startRoutine / stopRoutine / invoke.
//
// A game-time wait (or delayed call) counts from the game time at which it is asked for. Asked
// for inside a fixed step (its handlers, its physics events, or the routines resumed after
// it), that is the step's time, and the wait lives on the steps: it ends at the start of the
// first later step whose time reaches the deadline, before that step's handlers. Asked for
// anywhere else, it ends at the end of the first later frame that reaches it.
//
// Routines that are due in the same pass resume in the order they were started, and delayed
// calls due together run in the order they were asked for, whatever their deadlines. A pass
// touches only what is due: timed waits and calls sit in deadline queues, frame and step waits
// in their own lists, and stopping or cancelling goes through the owner's own list. Step
// routines (Routine::eachFixedStep) stay in one list in start order and are called straight
// from the pass after each fixed step, merged by start order with the coroutines due there.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "deadline_queue.h"
#include "handle.h"
#include "routine.h"

namespace engine {

struct Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The owner's deactivation and removal stop its routines (stopAll), so a routine needs no
  // handle of its own to the owner's object.
  void start(Component* owner, std::string name, Routine routine);
  void stop(const Component* owner, std::string_view name);
  void stopAll(const Component* owner);
  bool running(const Component* owner, std::string_view name) const;
  void invoke(Component* owner, ObjectRef object, std::string operation, double seconds);
  void cancelInvokes(const Component* owner);

  // A fixed step begins (its count and time already moved on): resume the waits and run the
  // delayed calls asked for in earlier steps that are due at this step's time.
  void beginFixedStep();
  // Resume what waits for the fixed step that just ended; the step is over after this.
  void afterFixedStep();
  // Resume what waits for the frame or for time, then run due delayed calls.
  void afterFrame();

  size_t routineCount() const { return liveRoutines_; }
  size_t pendingInvokeCount() const { return liveInvokes_; }
  // Drops every routine and delayed call without running them (world teardown).
  void clearAll();

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  // Laid out small: a long match keeps a few per combatant alive at once.
  struct Entry {
    Component* owner = nullptr;
    const std::string* name = nullptr;  // kept once in names_
    union {
      void* frame = nullptr;  // a coroutine's
      Routine::Step step;     // a step routine's (isStep)
    };
    uint64_t order = 0;  // start order: routines due in one pass resume in it
    // The frame (or, for waits that live on the steps, the fixed step) the wait was asked in.
    uint64_t requested = 0;
    uint32_t slot = 0;
    // Counts the slot's waits, across its routines: a ticket of an earlier wait is stale.
    uint32_t armed = 0;
    // The owner's other live routines, in start order.
    uint32_t prevOfOwner = kNone, nextOfOwner = kNone;
    bool onSteps = false;  // a game-time wait asked for inside a fixed step
    bool dead = true;
    bool running = false;
    bool isStep = false;
    Routine::Handle handle() const {
      return frame && !isStep ? Routine::Handle::from_address(frame) : Routine::Handle{};
    }
  };
  static_assert(sizeof(Entry) <= 64, "one per live routine: keep it small");
  // An owner's live routines: the ends of the list through their entries.
  struct OwnerList {
    uint32_t first = kNone, last = kNone;
  };
  // A step routine in the list the pass after each fixed step walks.
  struct Stepper {
    uint64_t order;
    Entry* entry;  // stale once the entry's order differs or it is dead
  };
  struct Delayed {
    Component* owner;
    ObjectRef object;
    std::string operation;
    uint64_t order;
    bool onSteps;
    uint64_t requestedStep;
    uint32_t stamp = 0;  // moves on with each call the slot holds: its tickets carry it
  };
  Entry* live(const Ticket& t);
  Entry& newEntry(Component* owner, std::string name);
  const std::string& keptName(std::string&& name);
  void resume(Entry& e);
  // The first step of a step routine, inside its start call.
  void firstStep(Entry& e);
  // One step of a step routine; it ends when the step says so or stopped itself.
  void runStep(Entry& e);
  void arm(Entry& e);
  void kill(Entry& e);
  void markDead(Entry& e);
  void freeEntry(uint32_t slot);
  // Sorts tickets by their routines' start order (all of them live).
  void sortByStart(std::vector<Ticket>& due) const;
  // Resumes the live entries of `due` in start order, the step routines due after this step
  // among them when `withSteppers`.
  void resumeInOrder(std::vector<Ticket>& due, bool withSteppers = false);
  // Moves the due tickets of a frame or step list to `due`, keeping the others.
  template <class IsDue>
  void takeDue(std::vector<Ticket>& list, std::vector<Ticket>& due, IsDue isDue);
  // Moves the tickets of `queue` whose deadline has come to `due`; those not yet allowed to
  // resume (asked for in this frame or step) go back.
  template <class MayResume>
  void takeDue(DeadlineQueue& queue, double now, std::vector<Ticket>& due, MayResume mayResume);
  // Game time now as a wait asked for at this moment counts it (the step's inside a step).
  double askedAt() const;
  // The fixed step a wait for the next one counts from: inside a step's handlers the step
  // before it, so that it ends with that step.
  uint64_t stepAskedIn() const;
  void runDueDelayed(bool onSteps);
  void dropDelayed(uint32_t slot);
  void link(Entry& e);
  void unlink(Entry& e);
  template <class Fn>
  void forEachOf(const Component* owner, Fn fn) const;

  const Time& time_;
  uint64_t nextOrder_ = 1;
  // Routines by slot; a freed slot keeps its entry for the next routine. A deque keeps each
  // entry in place: a resume in progress holds its own while routines start and end around it.
  std::deque<Entry> entries_;
  std::vector<uint32_t> freeEntries_;
  size_t liveRoutines_ = 0;
  // Routine names, each kept once (a gun's every shot starts one by the same name).
  std::unordered_set<std::string> names_;
  std::vector<Stepper> steppers_;  // in start order
  std::vector<Ticket> frameWaits_, stepWaits_;
  DeadlineQueue gameWaits_;  // game-time waits ending at the end of a frame
  DeadlineQueue stepTimed_;  // game-time waits ending at the start of a fixed step
  DeadlineQueue realWaits_;  // real-time waits
  std::vector<Delayed> delayed_;
  std::vector<bool> delayedLive_;
  std::vector<uint32_t> freeDelayed_;
  size_t liveInvokes_ = 0;
  DeadlineQueue frameCalls_, stepCalls_;
  // Live routines and pending calls per owner (in start order), so that stopping, cancelling and
  // the common "has none" touch that owner's only.
  std::unordered_map<const Component*, OwnerList> routinesOf_;
  std::unordered_map<const Component*, std::vector<uint32_t>> invokesOf_;
  bool inStep_ = false;  // from beginFixedStep to the end of afterFixedStep
  std::vector<Ticket> scratch_;
};

}  // namespace engine
