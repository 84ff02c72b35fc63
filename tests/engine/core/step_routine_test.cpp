// A routine written as its step alone (Routine::eachFixedStep) comes round on exactly the steps
// its coroutine would, among the coroutines due after a step in start order, and ends the ways a
// coroutine ends: by returning false, stopped by name (by itself, by another routine in the same
// pass), with its object's deactivation or removal.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world_internals.h"
#include "support/test_world.h"

using namespace engine;

namespace {

using Steps = std::vector<std::string>;

// Runs one routine named "r", as a step routine or as the coroutine it stands for, and logs
// each of its steps as "label@fixed step".
class StepProbe : public Component {
  ENGINE_KIND(StepProbe)
 public:
  enum class Start { Now, InFixedStep, InFrame };
  Steps* log = nullptr;
  std::string label;
  bool asStep = true;
  int runs = -1;                 // steps before it ends by itself; -1 for never
  std::function<void()> during;  // done inside each step, after logging it

  void begin() {
    startRoutine("r", asStep ? Routine::eachFixedStep<&StepProbe::Step>() : Coroutine());
  }
  void startIn(Start s) {
    if (s == Start::Now) begin();
    pending_ = s;
  }
  void fixedUpdate() override {
    if (pending_ == Start::InFixedStep) begin(), pending_ = Start::Now;
  }
  void update() override {
    if (pending_ == Start::InFrame) begin(), pending_ = Start::Now;
  }

 private:
  bool Step() {
    note();
    return runs == -1 || --runs > 0;
  }
  Routine Coroutine() {
    for (;;) {
      note();
      if (runs != -1 && --runs <= 0) co_return;
      co_await NextFixedStep{};
    }
  }
  void note() {
    log->push_back(label + "@" + std::to_string(world().time().fixedStepCount));
    if (during) during();
  }
  Start pending_ = Start::Now;
};
ENGINE_REGISTER(StepProbe, Component)

StepProbe* probe(TestWorld& t, Steps& log, std::string label, bool asStep) {
  auto* p = t.world.create(label)->addComponent<StepProbe>();
  p->log = &log;
  p->label = std::move(label);
  p->asStep = asStep;
  return p;
}

size_t routines(TestWorld& t) { return WorldInternals::scheduler(t.world).routineCount(); }

struct Drive {
  const char* title;
  StepProbe::Start start;
  double frame;  // real seconds per frame; the fixed step is 0.02
  int frames;
  int runs;
  int pausedFrom = -1;  // frames [pausedFrom, pausedFrom + 3) at time scale 0
};

}  // namespace

TEST(StepRoutine, ComesRoundOnTheStepsItsCoroutineWould) {
  const Drive drives[] = {
      {"started before the first frame, one step a frame", StepProbe::Start::Now, 0.02, 6, -1},
      {"started in a step's handler: again at that step's end", StepProbe::Start::InFixedStep, 0.02,
       6, -1},
      {"started in a frame handler, steps every other frame", StepProbe::Start::InFrame, 0.01, 9,
       -1},
      {"several steps a frame, ends by itself after four", StepProbe::Start::InFrame, 0.05, 5, 4},
      {"stands still while paused", StepProbe::Start::Now, 0.02, 9, -1, 3},
  };
  for (const Drive& d : drives) {
    SCOPED_TRACE(d.title);
    Steps logs[2];
    for (bool asStep : {false, true}) {
      TestWorld t;
      StepProbe* p = probe(t, logs[asStep], "p", asStep);
      p->runs = d.runs;
      p->startIn(d.start);
      for (int f = 0; f < d.frames; ++f) {
        t.world.setTimeScale(d.pausedFrom >= 0 && f >= d.pausedFrom && f < d.pausedFrom + 3 ? 0
                                                                                            : 1);
        t.frames(1, d.frame);
      }
      EXPECT_EQ(routines(t), d.runs == -1 ? 1u : 0u);
    }
    EXPECT_GE(logs[true].size(), 3u);
    EXPECT_EQ(logs[true], logs[false]);
  }
}

TEST(StepRoutine, RunsAmongTheCoroutinesDueAfterAStepInStartOrder) {
  TestWorld t;
  Steps log;
  // Started first of all, "e" waits for time before it joins the step waits.
  auto* host = t.world.create("e")->addComponent<StepProbe>();
  host->startRoutine("e", [](Steps* out, const Time* time) -> Routine {
    co_await WaitForSeconds{0.03};
    for (;;) {
      out->push_back("e@" + std::to_string(time->fixedStepCount));
      co_await NextFixedStep{};
    }
  }(&log, &t.world.time()));
  // Coroutines and step routines started in turn.
  StepProbe* a = probe(t, log, "a", false);
  StepProbe* b = probe(t, log, "b", true);
  StepProbe* c = probe(t, log, "c", false);
  StepProbe* d = probe(t, log, "d", true);
  for (StepProbe* p : {a, b, c, d}) p->begin();
  log.clear();
  t.frames(3, 0.02);
  EXPECT_EQ(log, (Steps{"a@1", "b@1", "c@1", "d@1", "a@2", "b@2", "c@2", "d@2", "e@2", "e@3", "a@3",
                        "b@3", "c@3", "d@3"}));
}

TEST(StepRoutine, EndsTheWaysACoroutineEnds) {
  // p and q are step routines started in that order in the first step's handlers (so they run
  // again at its end); `arrange` sets what ends p or q. The log leaves out their first steps,
  // inside the start calls.
  struct End {
    const char* title;
    std::function<void(TestWorld&, StepProbe& p, StepProbe& q)> arrange;
    Steps expected;   // three fixed steps, one a frame
    size_t left = 1;  // routines still running after them
  };
  auto atStep = [](StepProbe& p, uint64_t step, std::function<void()> f) {
    p.during = [&p, step, f] {
      if (p.world().time().fixedStepCount == step) f();
    };
  };
  const End ends[] = {
      {"returns false",
       [](TestWorld&, StepProbe& p, StepProbe&) { p.runs = 2; },
       {"p@1", "q@1", "q@2", "q@3"}},
      {"stopped by name by a later routine of the pass",
       [&](TestWorld&, StepProbe& p, StepProbe& q) { atStep(q, 2, [&p] { p.stopRoutine("r"); }); },
       {"p@1", "q@1", "p@2", "q@2", "q@3"}},
      {"stops itself inside its step",
       [&](TestWorld&, StepProbe& p, StepProbe&) { atStep(p, 2, [&p] { p.stopRoutine("r"); }); },
       {"p@1", "q@1", "p@2", "q@2", "q@3"}},
      {"stopped by an earlier routine of the pass: it does not run in it",
       [&](TestWorld&, StepProbe& p, StepProbe& q) { atStep(p, 2, [&q] { q.stopRoutine("r"); }); },
       {"p@1", "q@1", "p@2", "p@3"}},
      {"its object deactivated, then activated again: it stays ended",
       [](TestWorld&, StepProbe& p, StepProbe& q) {
         q.during = [&p, &q] {
           if (q.world().time().fixedStepCount == 2) p.gameObject().setActive(false);
           if (q.world().time().fixedStepCount == 3) p.gameObject().setActive(true);
         };
       },
       {"p@1", "q@1", "p@2", "q@2", "q@3"}},
      {"its object removed",
       [&](TestWorld& t, StepProbe& p, StepProbe& q) {
         atStep(q, 2, [&t, &p] { t.world.destroy(p.gameObject().ref()); });
       },
       {"p@1", "q@1", "p@2", "q@2", "q@3"}},
      {"stopped, and a routine started in the same pass takes its place: that one runs its "
       "first step at once and the next after the next step only",
       [&](TestWorld& t, StepProbe& p, StepProbe& q) {
         atStep(p, 2, [&t, &q] {
           q.stopRoutine("r");
           StepProbe* late = t.world.create("n")->addComponent<StepProbe>();
           late->log = q.log;
           late->label = "n";
           late->begin();
         });
       },
       {"p@1", "q@1", "p@2", "n@2", "p@3", "n@3"},
       2},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.title);
    TestWorld t;
    Steps log;
    StepProbe* p = probe(t, log, "p", true);
    StepProbe* q = probe(t, log, "q", true);
    e.arrange(t, *p, *q);
    p->startIn(StepProbe::Start::InFixedStep);
    q->startIn(StepProbe::Start::InFixedStep);
    t.frames(1, 0.02);
    ASSERT_GE(log.size(), 2u);
    log.erase(log.begin(), log.begin() + 2);
    t.frames(2, 0.02);
    EXPECT_EQ(log, e.expected);
    EXPECT_EQ(routines(t), e.left);
  }
}
