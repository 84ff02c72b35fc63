// The engine core's loop costs: a frame over many behaviours, many waiting routines, and
// instantiating a template tree.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/data.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"

namespace {

class BenchTicker : public engine::Component {
  ENGINE_KIND(BenchTicker)
 public:
  int64_t frames = 0, steps = 0;
  void update() override { ++frames; }
  void fixedUpdate() override { ++steps; }
};

// A reference inside the template, so that instantiating has references to remap.
class BenchLink : public engine::Component {
  ENGINE_KIND(BenchLink)
 public:
  engine::ObjectRef target;
  template <class A>
  void fields(A& a) {
    a("target", target);
  }
};

class BenchWaiter : public engine::Component {
  ENGINE_KIND(BenchWaiter)
 public:
  static engine::Routine waitLong() { co_await engine::WaitForSeconds{1e9}; }
  static engine::Routine everyFrame() {
    for (;;) co_await engine::NextFrame{};
  }
};

}  // namespace

ENGINE_REGISTER(BenchTicker, engine::Component)
ENGINE_REGISTER(BenchLink, engine::Component)
ENGINE_REGISTER(BenchWaiter, engine::Component)

namespace {

// A frame of exactly one fixed step: the step length and the frame are the same float.
constexpr float kStep = 0.02f;

void BM_FrameWithHandlers(benchmark::State& state) {
  engine::World world;
  world.time().fixedDeltaTime = kStep;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.create("Ticker")->addComponent<BenchTicker>();
  world.step(kStep);  // start handlers
  uint64_t steps = world.time().fixedStepCount;
  for (auto _ : state) world.step(kStep);
  state.counters["fixedStepsPerFrame"] =
      static_cast<double>(world.time().fixedStepCount - steps) / state.iterations();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithHandlers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void routineFrame(benchmark::State& state, engine::Routine (*make)()) {
  engine::World world;
  auto* owner = world.create("Waiter")->addComponent<BenchWaiter>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) owner->startRoutine("Wait", make());
  world.step(kStep);
  for (auto _ : state) world.step(kStep);
  state.counters["routines"] =
      static_cast<double>(engine::WorldInternals::scheduler(world).routineCount());
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  routineFrame(state, &BenchWaiter::waitLong);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutinesResumedEachFrame(benchmark::State& state) {
  routineFrame(state, &BenchWaiter::everyFrame);
}
BENCHMARK(BM_FrameWithRoutinesResumedEachFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A root with 7 children of 6 children each: 50 objects, each ticking; links point inside.
engine::Json treeNode(const std::string& name, int depth) {
  engine::Json node = {{"name", name},
                       {"components", {{{"kind", "BenchTicker"}}, {{"kind", "BenchLink"}}}}};
  node["children"] = engine::Json::array();
  int count = depth == 0 ? 7 : depth == 1 ? 6 : 0;
  for (int i = 0; i < count; ++i) {
    std::string child = "N";
    child += std::to_string(i);  // not "N" + ...: GCC 12 warns falsely (-Wrestrict)
    engine::Json c = treeNode(child, depth + 1);
    node["children"].push_back(c);
    // The root links to its last child, each child to the root ("." inside a template).
    node["components"][1]["target"] = depth == 0 ? child : ".";
  }
  return node;
}

void BM_InstantiateTemplate50(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("arena-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "Tree50.json") << treeNode("Tree", 0).dump();

  engine::World world;
  engine::TemplateRef tree{
      "Tree50", engine::data::loadTemplateFile(world, (dir / "Tree50.json").string(), "Tree50")};
  for (auto _ : state) {
    engine::ObjectRef copy = world.instantiate(tree, {}, {});
    state.PauseTiming();
    world.destroy(copy);
    world.step(kStep);
    state.ResumeTiming();
  }
  state.counters["objectsPerCopy"] = 50;
  state.SetItemsProcessed(state.iterations() * 50);
  fs::remove_all(dir);
}
BENCHMARK(BM_InstantiateTemplate50)->Unit(benchmark::kMicrosecond);

}  // namespace
