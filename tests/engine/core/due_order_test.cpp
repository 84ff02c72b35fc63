// What falls due in one pass resumes in the order it was started (delayed calls: the order they
// were asked for), whatever the deadlines; removing an owner ends its own routines and calls and
// no one else's; finding by kind keeps creation order across a kind and those derived from it;
// the per-frame loops reach every class that has the handler, however it has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world_internals.h"
#include "support/test_world.h"

using namespace engine;

namespace {

class DueOrderProbe : public Component {
  ENGINE_KIND(DueOrderProbe)
 public:
  std::vector<std::string>* log = nullptr;
  static void describe(KindBuilder<DueOrderProbe>& k) {
    k.op("A", &DueOrderProbe::A);
    k.op("B", &DueOrderProbe::B);
  }
  void A() { log->push_back("A"); }
  void B() { log->push_back("B"); }

  enum class Wait { Game, Real, Frame, Step };
  Routine after(std::string name, Wait kind, double seconds) {
    if (kind == Wait::Game) co_await WaitForSeconds{seconds};
    if (kind == Wait::Real) co_await WaitForSecondsRealtime{seconds};
    if (kind == Wait::Frame) co_await NextFrame{};
    if (kind == Wait::Step) co_await NextFixedStep{};
    log->push_back(name);
  }
  // Started from inside a fixed step: these waits live on the steps.
  std::vector<std::pair<std::string, double>> onFirstStep;
  void fixedUpdate() override {
    for (auto& [name, seconds] : onFirstStep) startRoutine(name, after(name, Wait::Game, seconds));
    onFirstStep.clear();
  }
};
ENGINE_REGISTER(DueOrderProbe, Component)

using Wait = DueOrderProbe::Wait;

struct Started {
  const char* name;
  Wait kind;
  double seconds;
};

struct OrderCase {
  const char* title;
  std::vector<Started> routines;
};

}  // namespace

TEST(DueOrder, RoutinesDueInOneFrameResumeInStartOrderWhateverTheirDeadlines) {
  const OrderCase cases[] = {
      {"game-time waits, latest deadline first",
       {{"a", Wait::Game, 0.05}, {"b", Wait::Game, 0.01}, {"c", Wait::Game, 0.03}}},
      {"one of each kind",
       {{"a", Wait::Game, 0.05},
        {"b", Wait::Frame, 0},
        {"c", Wait::Real, 0.01},
        {"d", Wait::Game, 0.0}}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.title);
    TestWorld t;
    std::vector<std::string> log;
    auto* p = t.world.create("p")->addComponent<DueOrderProbe>();
    p->log = &log;
    for (const Started& s : c.routines)
      p->startRoutine(s.name, p->after(s.name, s.kind, s.seconds));
    t.frames(1, 0.1);
    std::vector<std::string> expected;
    for (const Started& s : c.routines) expected.push_back(s.name);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(WorldInternals::scheduler(t.world).routineCount(), 0u);
  }
}

TEST(DueOrder, StepWaitsDueAtOneStepResumeInStartOrder) {
  TestWorld t;
  std::vector<std::string> log;
  auto* p = t.world.create("p")->addComponent<DueOrderProbe>();
  p->log = &log;
  // Asked for at one step; none is due at the next (0.02 s on), all at the one after.
  p->onFirstStep = {{"a", 0.035}, {"b", 0.021}, {"c", 0.03}};
  t.frames(1, 0.02);
  EXPECT_TRUE(log.empty());
  t.frames(1, 0.02);
  EXPECT_TRUE(log.empty());
  t.frames(1, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(DueOrder, DelayedCallsDueTogetherRunInTheOrderAskedFor) {
  TestWorld t;
  std::vector<std::string> log;
  auto* p = t.world.create("p")->addComponent<DueOrderProbe>();
  p->log = &log;
  p->invoke("B", 0.05f);
  p->invoke("A", 0.01f);
  p->invoke("B", 0.0f);
  t.frames(1, 0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A", "B"}));
  EXPECT_EQ(WorldInternals::scheduler(t.world).pendingInvokeCount(), 0u);
}

TEST(DueOrder, RemovingAnOwnerEndsItsRoutinesAndCallsOnly) {
  TestWorld t;
  std::vector<std::string> log;
  ObjectRef gone = t.world.create("gone");
  auto* g = gone->addComponent<DueOrderProbe>();
  auto* k = t.world.create("kept")->addComponent<DueOrderProbe>();
  g->log = k->log = &log;
  g->startRoutine("g1", g->after("g1", Wait::Game, 0.05));
  g->startRoutine("long", g->after("long", Wait::Game, 1000));
  k->startRoutine("k1", k->after("k1", Wait::Game, 0.05));
  g->startRoutine("g2", g->after("g2", Wait::Real, 0.05));
  k->startRoutine("k2", k->after("k2", Wait::Real, 0.05));
  g->invoke("A", 0.05f);
  k->invoke("B", 0.05f);
  EXPECT_EQ(WorldInternals::scheduler(t.world).routineCount(), 5u);
  t.world.destroy(gone);
  t.frames(1, 0.02);  // the removal takes effect at the end of this frame
  EXPECT_EQ(WorldInternals::scheduler(t.world).routineCount(), 2u);
  EXPECT_EQ(WorldInternals::scheduler(t.world).pendingInvokeCount(), 1u);
  // A routine started after the removal may take a freed slot: the old waits stay dead.
  k->startRoutine("k3", k->after("k3", Wait::Game, 0.05));
  t.frames(5, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"k1", "k2", "B", "k3"}));
  EXPECT_EQ(WorldInternals::scheduler(t.world).routineCount(), 0u);
}

namespace {
class KindOrderBase : public Component {
  ENGINE_KIND(KindOrderBase)
};
ENGINE_REGISTER(KindOrderBase, Component)
class KindOrderDerived : public KindOrderBase {
  ENGINE_KIND(KindOrderDerived)
};
ENGINE_REGISTER(KindOrderDerived, KindOrderBase)
}  // namespace

TEST(KindLists, FindingByKindKeepsCreationOrderAcrossDerivedKindsAndRemovals) {
  TestWorld t;
  std::vector<ObjectRef> objects;
  std::vector<KindOrderBase*> made;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(t.world.create("o" + std::to_string(i)));
    if (i % 3 == 1)
      made.push_back(objects.back()->addComponent<KindOrderDerived>());
    else
      made.push_back(objects.back()->addComponent<KindOrderBase>());
  }
  EXPECT_EQ(t.world.findObjectsOfType<KindOrderBase>(), made);
  EXPECT_EQ(t.world.findObjectOfType<KindOrderDerived>(), made[1]);
  // Removals leave holes and, past half a list, close it up; the order holds either way.
  for (int i : {0, 2, 3}) t.world.destroy(objects[static_cast<size_t>(i)]);
  t.frames(1);
  EXPECT_EQ(t.world.findObjectsOfType<KindOrderBase>(),
            (std::vector<KindOrderBase*>{made[1], made[4], made[5]}));
  EXPECT_EQ(t.world.findObjectOfType<KindOrderBase>(), made[1]);
  objects[1]->setActive(false);
  EXPECT_EQ(t.world.findObjectOfType<KindOrderBase>(), made[4]);
  EXPECT_EQ(t.world.findObjectOfType<KindOrderDerived>(), made[4]);
}

namespace {
int gCalls = 0;
struct PublicUpdate : Component {
  void update() override { ++gCalls; }
  void fixedUpdate() override { ++gCalls; }
};
class PrivateUpdate : public Component {
  void update() override { ++gCalls; }
  void fixedUpdate() override { ++gCalls; }
};
struct InheritedUpdate : PublicUpdate {};
struct NoUpdate : Component {};
}  // namespace

TEST(HandlerLoops, EveryClassWithTheHandlersGetsThemHoweverItHasThem) {
  struct Case {
    const char* title;
    Component* (*add)(GameObject&);
    int calls;  // one frame of one fixed step: update once, fixedUpdate once
  };
  const Case cases[] = {
      {"its own, public",
       [](GameObject& o) -> Component* { return o.addComponent<PublicUpdate>(); }, 2},
      {"its own, private",
       [](GameObject& o) -> Component* { return o.addComponent<PrivateUpdate>(); }, 2},
      {"a base's", [](GameObject& o) -> Component* { return o.addComponent<InheritedUpdate>(); },
       2},
      {"none", [](GameObject& o) -> Component* { return o.addComponent<NoUpdate>(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TestWorld t;
    c.add(*t.world.create("o"));
    t.frames(1);  // starts
    gCalls = 0;
    t.frames(1, t.world.time().fixedDeltaTime);
    EXPECT_EQ(gCalls, c.calls);
  }
}
