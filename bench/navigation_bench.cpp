// The arena's navigation mesh build and the crowd's per-frame cost.
//
// Arena: 500 x 500 (x, z in [-250, 250]) with 40 box obstacles, as the game's arena once was laid
// out (it is open now: BM_OpenArenaMeshData).
// Crowd: N agents (speed 3.5, acceleration 8, stopping distance 1) at random points, each sent
// to a new random point whenever it comes to rest, as a wandering bot is.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world_internals.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation.h"

using namespace engine;

namespace {

constexpr float kHalf = 250;

ArenaSettings arena(float cellSize) {
  ArenaSettings a;
  a.outline = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
  a.cellSize = cellSize;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> where(-220, 220), size(3, 15);
  for (int i = 0; i < 40; ++i)
    a.obstacles.push_back({{where(rng), 1, where(rng)}, {size(rng), 3, size(rng)}});
  return a;
}

// Recast and Detour data only.
void BM_ArenaMeshData(benchmark::State& state) {
  const float cellSize = static_cast<float>(state.range(0)) / 10;
  ArenaSettings a = arena(cellSize);
  NavBakeSettings bake;
  int polygons = 0;
  for (auto _ : state) {
    auto data = buildNavMeshData(a, bake);
    polygons = data ? data->polygons : -1;
    benchmark::DoNotOptimize(data);
  }
  state.counters["cellSize"] = cellSize;
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_ArenaMeshData)->Arg(3)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// The game's open arena (500 x 500, cell 1.5, no obstacles): its one polygon worked out from the
// grid (arg 0) against Recast rasterising the same arena into the same mesh, byte for byte
// (arg 1).
void BM_OpenArenaMeshData(benchmark::State& state) {
  ArenaSettings a;
  a.outline = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
  a.cellSize = 1.5f;
  const MeshBuild how = state.range(0) ? MeshBuild::WithRecast : MeshBuild::Fastest;
  NavBakeSettings bake;
  for (auto _ : state) {
    auto data = buildNavMeshData(a, bake, how);
    benchmark::DoNotOptimize(data);
  }
  state.SetLabel(how == MeshBuild::WithRecast ? "Recast" : "worked out");
}
BENCHMARK(BM_OpenArenaMeshData)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What a scene load pays: the mesh data, the Detour mesh and query, and an empty crowd.
void BM_ArenaSceneBuild(benchmark::State& state) {
  const float cellSize = static_cast<float>(state.range(0)) / 10;
  ArenaSettings a = arena(cellSize);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    Navigation& nav = WorldInternals::system<Navigation>(*world);
    state.ResumeTiming();
    bool ok = nav.build(a);
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["cellSize"] = cellSize;
}
BENCHMARK(BM_ArenaSceneBuild)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

bool resting(const NavMeshAgent& a) {
  return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
         (!a.hasPath() || a.velocity() == Vec3{});
}

void BM_CrowdFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  Navigation& nav = WorldInternals::system<Navigation>(world);
  if (!nav.build(arena(1.0f))) {
    state.SkipWithError("no mesh");
    return;
  }
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> where(-240, 240);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    ObjectRef o = world.create("bot");
    o->setPosition({where(rng), 3, where(rng)});
    auto* a = o->addComponent<NavMeshAgent>();
    a->stoppingDistance = 1;
    agents.push_back(a);
  }
  int requests = 0, frame = 0;
  // Each agent looks every 0.25 s (12 frames), at its own frame of the twelve.
  auto wander = [&] {
    for (int i = 0; i < count; ++i)
      if ((frame + i) % 12 == 0 && resting(*agents[i])) {
        agents[i]->setDestination({where(rng), 0, where(rng)});
        ++requests;
      }
    ++frame;
  };
  for (int i = 0; i < 100; ++i) {  // past the first burst of path requests
    wander();
    nav.frame(0.02f);
  }
  requests = 0;
  int pending = 0, frames = 0;
  for (auto _ : state) {
    wander();
    nav.frame(0.02f);
    ++frames;
    for (NavMeshAgent* a : agents) pending += a->pathPending();
  }
  state.counters["agents"] = count;
  state.counters["requests/frame"] = static_cast<double>(requests) / frames;
  state.counters["pending/frame"] = static_cast<double>(pending) / frames;
}
BENCHMARK(BM_CrowdFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A thousand agents asking for paths in the same frame (a roster's first destinations): the
// frames until every path is found, and the time per path.
void BM_PathBurst(benchmark::State& state) {
  const int count = 1000;
  World world;
  Navigation& nav = WorldInternals::system<Navigation>(world);
  nav.build(arena(1.0f));
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> where(-240, 240);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    ObjectRef o = world.create("bot");
    o->setPosition({where(rng), 3, where(rng)});
    agents.push_back(o->addComponent<NavMeshAgent>());
  }
  int frames = 0;
  for (auto _ : state) {
    for (NavMeshAgent* a : agents) a->setDestination({where(rng), 0, where(rng)});
    frames = 0;
    bool pending = true;
    while (pending) {
      nav.frame(0.02f);
      ++frames;
      pending = false;
      for (NavMeshAgent* a : agents) pending = pending || a->pathPending();
    }
  }
  state.counters["frames"] = frames;
  state.counters["paths"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathBurst)->Unit(benchmark::kMillisecond);

}  // namespace
