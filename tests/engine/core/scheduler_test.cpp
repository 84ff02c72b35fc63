// Waits asked for inside a fixed step count from the step's time and end on a step, so a pace
// holds at any frame rate; a deadline met within float rounding is met.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "support/test_world.h"

using namespace engine;

namespace {
// Records the fixed step (and its time) at which each round of a pace comes round.
class Pacer : public Component {
  ENGINE_KIND(Pacer)
 public:
  enum class Style { Loop, Gun, Invoke };
  Style style = Style::Loop;
  float wait = 0.12f;
  std::vector<uint64_t> steps;
  std::vector<double> times;

  static void describe(KindBuilder<Pacer>& k) { k.op("Tick", &Pacer::Tick); }

  void fixedUpdate() override {
    if (begun_) return;
    begun_ = true;
    if (style == Style::Loop) startRoutine("loop", loop());
    if (style == Style::Gun) startRoutine("trigger", trigger());
    if (style == Style::Invoke) Tick();
  }
  // A delayed call that asks for the next one.
  void Tick() {
    note();
    invoke("Tick", wait);
  }

 private:
  void note() {
    steps.push_back(world().time().fixedStepCount);
    times.push_back(world().time().fixedTime);
  }
  Routine loop() {
    for (;;) {
      note();
      co_await WaitForSeconds{wait};
    }
  }
  // As a gun: the trigger is pulled after every step, the shot paces itself.
  Routine trigger() {
    for (;;) {
      if (ready_) {
        ready_ = false;
        note();
        startRoutine("pace", pace());
      }
      co_await NextFixedStep{};
    }
  }
  Routine pace() {
    co_await WaitForSeconds{wait};
    ready_ = true;
  }
  bool begun_ = false;
  bool ready_ = true;
};
ENGINE_REGISTER(Pacer, Component)

struct PaceCase {
  const char* name;
  Pacer::Style style;
  double frame;  // real seconds per frame
  float wait;
  uint64_t stepsApart;  // with the default 0.02 s step
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class FixedStepPace : public ::testing::TestWithParam<PaceCase> {};
}  // namespace

TEST_P(FixedStepPace, ComesRoundOnTheStepsTheArithmeticGives) {
  const PaceCase& c = GetParam();
  TestWorld t;
  Pacer* p = t.world.create("pacer")->addComponent<Pacer>();
  p->style = c.style;
  p->wait = c.wait;
  for (int i = 0; i < 20000 && p->steps.size() < 101; ++i) t.world.step(c.frame);
  ASSERT_EQ(p->steps.size(), 101u);
  for (size_t k = 1; k < p->steps.size(); ++k)
    ASSERT_EQ(p->steps[k] - p->steps[k - 1], c.stepsApart) << "round " << k;
  const double mean = (p->times.back() - p->times.front()) / 100.0;
  EXPECT_NEAR(mean, c.wait, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, FixedStepPace,
    ::testing::Values(PaceCase{"Loop60_012", Pacer::Style::Loop, 1.0 / 60, 0.12f, 6},
                      PaceCase{"Loop50_012", Pacer::Style::Loop, 1.0 / 50, 0.12f, 6},
                      PaceCase{"Loop60_01", Pacer::Style::Loop, 1.0 / 60, 0.1f, 5},
                      PaceCase{"Loop50_01", Pacer::Style::Loop, 1.0 / 50, 0.1f, 5},
                      PaceCase{"Loop30_04", Pacer::Style::Loop, 1.0 / 30, 0.4f, 20},
                      PaceCase{"Gun60_012", Pacer::Style::Gun, 1.0 / 60, 0.12f, 6},
                      PaceCase{"Gun50_012", Pacer::Style::Gun, 1.0 / 50, 0.12f, 6},
                      PaceCase{"Gun60_01", Pacer::Style::Gun, 1.0 / 60, 0.1f, 5},
                      PaceCase{"Gun144_02", Pacer::Style::Gun, 1.0 / 144, 0.2f, 10},
                      PaceCase{"Invoke60_012", Pacer::Style::Invoke, 1.0 / 60, 0.12f, 6},
                      PaceCase{"Invoke50_01", Pacer::Style::Invoke, 1.0 / 50, 0.1f, 5}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

TEST(Waits, AWaitAskedForInAFrameEndsOnTheFrameThatMeetsItWithinRounding) {
  // 0.1f is a little over 0.1 s: five frames of 0.02 s meet it all the same.
  struct Case {
    double frame;
    float wait;
    int framesApart;
  };
  for (const Case c : {Case{0.02, 0.1f, 5}, Case{1.0 / 60, 0.1f, 6}, Case{1.0 / 60, 0.12f, 8},
                       Case{0.02, 0.4f, 20}}) {
    TestWorld t;
    TestSpy* s = t.world.create("s")->addComponent<TestSpy>();
    std::vector<uint64_t> frames;
    auto loop = [](TestSpy& spy, std::vector<uint64_t>& out, float wait) -> Routine {
      for (;;) {
        out.push_back(spy.world().time().frameCount);
        co_await WaitForSeconds{wait};
      }
    };
    s->startRoutine("loop", loop(*s, frames, c.wait));
    for (int i = 0; i < 400; ++i) t.world.step(c.frame);
    ASSERT_GT(frames.size(), 5u);
    for (size_t k = 1; k < frames.size(); ++k)
      ASSERT_EQ(frames[k] - frames[k - 1], static_cast<uint64_t>(c.framesApart))
          << "frame " << c.frame << " wait " << c.wait << " round " << k;
  }
}

TEST(Waits, AStepWaitStandsStillWhilePausedAndNeverEndsInTheStepThatAskedForIt) {
  TestWorld t;
  Pacer* p = t.world.create("pacer")->addComponent<Pacer>();
  p->wait = 0;
  t.frames(1);  // one step: the loop begins and asks for a wait of nothing
  ASSERT_EQ(p->steps.size(), 1u);
  t.world.setTimeScale(0);
  t.frames(5);
  EXPECT_EQ(p->steps.size(), 1u);
  t.world.setTimeScale(1);
  t.frames(3);
  ASSERT_EQ(p->steps.size(), 4u);
  EXPECT_EQ(p->steps[1], p->steps[0] + 1);
  EXPECT_EQ(p->steps[3], p->steps[0] + 3);
}
