// Runs timed routines and delayed calls for the world. Owned by the world; game code reaches it
// through Component::startRoutine / stopRoutine / invoke.
//
// A game-time wait (or delayed call) counts from the game time at which it is asked for. Asked
// for inside a fixed step (its handlers, its physics events, or the routines resumed after
// it), that is the step's time, and the wait lives on the steps: it ends at the start of the
// first later step whose time reaches the deadline, before that step's handlers. Asked for
// anywhere else, it ends at the end of the first later frame that reaches it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

struct Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();

  void start(Component* owner, ObjectRef object, std::string name, Routine routine);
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

  size_t routineCount() const;
  // Drops every routine and delayed call without running them (world teardown).
  void clearAll();

 private:
  struct Entry {
    Component* owner;
    ObjectRef object;
    std::string name;
    Routine::Handle handle;
    WaitRequest wait;
    double due = 0;  // the deadline less its rounding slack
    uint64_t requestedFrame = 0;
    uint64_t requestedStep = 0;
    bool onSteps = false;  // a game-time wait asked for inside a fixed step
    bool dead = false;
    bool running = false;
  };
  struct Delayed {
    Component* owner;
    ObjectRef object;
    std::string operation;
    double due;
    bool onSteps;
    uint64_t requestedStep;
    bool dead = false;
  };
  void resume(Entry& e);
  void arm(Entry& e);
  void kill(Entry& e);
  void sweep();
  void markDead(Entry& e);
  // The entry's step-timed wait is over (resumed or killed).
  void endStepWait(Entry& e);
  bool hasRoutines(const Component* owner) const;
  void invokeDone(const Component* owner);
  // Game time now as a wait asked for at this moment counts it (the step's inside a step).
  double askedAt() const;
  void runDueDelayed(bool onSteps);

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Delayed> delayed_;
  // Live routines and pending calls per component, so that the common "has none" is cheap.
  std::unordered_map<const Component*, int> routinesOf_;
  std::unordered_map<const Component*, int> invokesOf_;
  int depth_ = 0;           // nested resumes in progress; sweeping waits for 0
  bool inStep_ = false;     // from beginFixedStep to the end of afterFixedStep
  size_t stepTimed_ = 0;    // live routines whose wait is timed on the steps
  size_t stepDelayed_ = 0;  // pending delayed calls timed on the steps
};

}  // namespace engine
