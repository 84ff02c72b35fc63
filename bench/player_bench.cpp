// One headless frame of the match with the human player in it (alive, moving and firing, with
// 25 pickups lying around it) against the bots-only frame at the same roster (10 bots), in the
// same run, and the ratio of the two (from this thread's processor time per frame).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <memory>

#include "app/sim/simulator.h"
#include "combat/player_controller.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/health_bar.h"
#include "match/gm.h"

namespace {

constexpr int kRoster = 11;  // 10 bot slots and the player's
constexpr double kStep = 0.02;
constexpr double kWarmUp = 10;
constexpr int kPickups = 25;

double botsOnlyMicros = 0;
double withPlayerMicros = 0;

std::unique_ptr<Simulator> match() {
  SimOptions o;
  o.roster = kRoster;
  o.seed = 1;
  o.frameStep = kStep;
  auto sim = std::make_unique<Simulator>(o);
  sim->load();
  return sim;
}

// The player stays alive whatever hits it, so every measured frame has one.
PlayerController* immortalPlayer(engine::World& w) {
  auto* p = w.findObjectOfType<PlayerController>();
  if (p && p->hpSld) {
    p->hpSld->setMaxValue(1e9f);
    p->hpSld->setValue(1e9f);
  }
  return p;
}

int lyingPickups(GM& gm) { return gm.dropsContainer ? gm.dropsContainer->childCount() : 0; }

// Pickups expire after 10 s: keep 25 lying around the player.
void topUpPickups(engine::World& w, GM& gm, const engine::GameObject& player) {
  for (int n = lyingPickups(gm); n < kPickups && !gm.drops.empty(); ++n) {
    const engine::Vec3 p = player.position() + w.random().onUnitSphere() * 95.0f;
    const auto i = static_cast<size_t>(w.random().range(0, static_cast<int32_t>(gm.drops.size())));
    engine::ObjectRef copy =
        w.instantiate(gm.drops[i], {p.x, 4, p.z}, engine::Quat::euler(90, 0, 0));
    if (copy) copy->setParent(gm.dropsContainer, true);
  }
}

void steer(engine::World& w, uint64_t frame) {
  // Circles round its spot, aiming (and firing) the way it walks.
  const float a = static_cast<float>(frame) * 0.02f;
  engine::Input& in = w.input();
  in.setAxis("Horizontal", std::cos(a));
  in.setAxis("Vertical", std::sin(a));
  in.setAxis("Horizontal1", std::cos(a));
  in.setAxis("Vertical1", std::sin(a));
}

// This thread's processor time: steadier than the wall clock on a shared machine.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double meanMicros(const benchmark::State& state, double seconds) {
  return state.iterations() ? seconds * 1e6 / static_cast<double>(state.iterations()) : 0;
}

void BM_BotsOnlyFrame(benchmark::State& state) {
  std::unique_ptr<Simulator> sim = match();
  sim->advance(kWarmUp);
  double total = 0;
  for (auto _ : state) {
    const double t0 = threadSeconds();
    sim->frame();
    total += threadSeconds() - t0;
  }
  botsOnlyMicros = meanMicros(state, total);
  state.counters["objects"] = static_cast<double>(sim->world().objectCount());
}

void BM_PlayerFrame(benchmark::State& state) {
  std::unique_ptr<Simulator> sim = match();
  engine::World& w = sim->world();
  GM& gm = *GM::Inst(w);
  gm.Respawner();
  sim->frame();
  PlayerController* player = immortalPlayer(w);
  if (!player) {
    state.SkipWithError("no player");
    return;
  }
  uint64_t frame = 0;
  for (int i = 0; i < static_cast<int>(kWarmUp / kStep); ++i) {
    steer(w, ++frame);
    sim->frame();
  }
  double total = 0;
  int64_t pickups = 0;
  for (auto _ : state) {
    state.PauseTiming();
    topUpPickups(w, gm, player->gameObject());
    pickups += lyingPickups(gm);
    steer(w, ++frame);
    state.ResumeTiming();
    const double t0 = threadSeconds();
    sim->frame();
    total += threadSeconds() - t0;
  }
  withPlayerMicros = meanMicros(state, total);
  state.counters["objects"] = static_cast<double>(w.objectCount());
  state.counters["pickups"] =
      static_cast<double>(pickups) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// Runs after the two above (registration order): their mean frame times and the ratio.
void BM_PlayerFrameRatio(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(botsOnlyMicros);
  state.counters["bots_only_us"] = botsOnlyMicros;
  state.counters["with_player_us"] = withPlayerMicros;
  state.counters["ratio"] = botsOnlyMicros > 0 ? withPlayerMicros / botsOnlyMicros : 0;
}

}  // namespace

BENCHMARK(BM_BotsOnlyFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerFrameRatio)->Iterations(1);
