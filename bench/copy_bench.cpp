// What a bot costs to make: the game's Bot template copied into the Game scene and removed
// again (with the health pack its removal leaves), the same copy 3,000 times. Reported: the time of
// the copy alone (its removal at the end of the next frame is not timed), and the heap the world
// holds for one copy, counted by 1,000 copies made and kept in a separate pass. Like for like
// across builds: the same template, the same scene and the same count.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/heap_bytes.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "match/gm.h"

namespace {

constexpr int kKept = 1000;

// The Game scene, its match manager off, and the Bot template loaded.
struct GameWorld {
  engine::World world;
  engine::TemplateRef bot;
  GameWorld() {
    world.loadSceneNow("Game");
    if (GM* gm = world.findObjectOfType<GM>()) gm->setEnabled(false);
    world.step(0.02);
    bot = world.resources().loadTemplate("Bot");
  }
};

void BM_CopyBot(benchmark::State& state) {
  GameWorld g;
  for (auto _ : state) {
    engine::ObjectRef copy = g.world.instantiate(g.bot, {0, 3, 0}, engine::Quat::identity());
    state.PauseTiming();
    g.world.destroy(copy);
    g.world.step(0.02);
    // The health pack a removed bot leaves goes too, so that every copy meets the same world.
    for (engine::ObjectRef pack : g.world.findAllWithTag("drops")) g.world.destroy(pack);
    g.world.step(0.02);
    state.ResumeTiming();
  }
  // The heap of copies kept, as each copy stands when made (before its first frame, which
  // draws its weapon: sim_bench's BM_MemoryPerBot has the match).
  std::vector<engine::ObjectRef> kept;
  kept.reserve(kKept);
  const size_t before = heapBytes();
  const size_t objectsBefore = g.world.objectCount();
  for (int i = 0; i < kKept; ++i)
    kept.push_back(g.world.instantiate(g.bot, {0, 3, 0}, engine::Quat::identity()));
  state.counters["heap_KiB/copy"] =
      (static_cast<double>(heapBytes()) - static_cast<double>(before)) / 1024 / kKept;
  state.counters["objects/copy"] =
      static_cast<double>(g.world.objectCount() - objectsBefore) / kKept;
}

}  // namespace

BENCHMARK(BM_CopyBot)->Iterations(3000)->Unit(benchmark::kMicrosecond);
