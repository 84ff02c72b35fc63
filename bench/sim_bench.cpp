// The match simulator's cost per fixed step for rosters of 10, 100 and 1,000, beside the
// crowd alone (the same number of navigation agents walking the same arena, with the bots'
// agent settings, in the same run); the peak memory of the 1,000-bot match; and the object
// count and memory of a 30-minute match of 10 bots, sampled each minute.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>
#include <memory>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "app/sim/simulator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/services/random.h"
#include "match/gm.h"

namespace {

constexpr double kStep = 0.02;   // one frame = one fixed step
constexpr double kWarmUp = 10;   // game seconds before measuring: the fights have begun
constexpr int kMeasured = 3000;  // frames measured: the minute of play after the warm-up

double peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double currentRssMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

int liveBots(const engine::World& world) {
  int n = 0;
  if (GM* gm = GM::Find(world))
    for (const Bots& b : gm->bts) n += b.bot ? 1 : 0;
  return n;
}

// The seeded match of that roster, loaded and past its warm-up.
std::unique_ptr<Simulator> warmedUpMatch(int roster) {
  SimOptions o;
  o.roster = roster;
  o.seed = 1;
  o.frameStep = kStep;
  auto sim = std::make_unique<Simulator>(o);
  sim->load();
  sim->advance(kWarmUp);
  return sim;
}

void BM_SimStep(benchmark::State& state) {
  std::unique_ptr<Simulator> running = warmedUpMatch(static_cast<int>(state.range(0)));
  Simulator& sim = *running;
  int64_t liveSum = 0;
  for (auto _ : state) {
    sim.frame();
    liveSum += liveBots(sim.world());  // a walk over the roster, small beside a step
  }
  const SimResult r = sim.result();
  state.counters["live_bots"] =
      static_cast<double>(liveSum) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["objects"] = static_cast<double>(r.objectCount);
  state.counters["kills/min"] = r.killsPerMinute();
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kStep,
                                                    benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = peakRssMb();
}

// The crowd alone: the Game scene's arena with its match manager switched off, and `agents`
// navigation agents with the bot template's agent settings, each sent to a new random point of
// the bots' wandering square whenever it has arrived (checked every 0.25 s, as the bots do).
void crowdOnly(benchmark::State& state, int agentCount) {
  engine::World world;
  world.random().setSeed(1);
  world.loadSceneNow("Game");
  if (GM* gm = world.findObjectOfType<GM>()) gm->setEnabled(false);
  engine::TemplateRef bot = world.resources().loadTemplate("Bot");
  const engine::NavMeshAgent* settings =
      bot.root ? bot.root->getComponent<engine::NavMeshAgent>() : nullptr;
  std::vector<engine::NavMeshAgent*> agents;
  engine::Random& rnd = world.random();
  for (int i = 0; i < agentCount; ++i) {
    engine::ObjectRef o = world.create("Walker");
    o->setPosition(
        {static_cast<float>(rnd.range(-250, 250)), 3, static_cast<float>(rnd.range(-250, 250))});
    auto* a = o->addComponent<engine::NavMeshAgent>();
    if (settings) {
      a->speed = settings->speed;
      a->acceleration = settings->acceleration;
      a->angularSpeed = settings->angularSpeed;
      a->stoppingDistance = settings->stoppingDistance;
      a->radius = settings->radius;
    }
    agents.push_back(a);
  }
  auto retarget = [&] {
    for (engine::NavMeshAgent* a : agents)
      if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance)
        a->setDestination({static_cast<float>(rnd.range(-100, 100)), 0,
                           static_cast<float>(rnd.range(-100, 100))});
  };
  uint64_t frame = 0;
  for (int i = 0; i < static_cast<int>(kWarmUp / kStep); ++i, ++frame) {
    if (frame % 12 == 0) retarget();
    world.step(kStep);
  }
  for (auto _ : state) {
    if (++frame % 12 == 0) retarget();
    world.step(kStep);
  }
  state.counters["agents"] = static_cast<double>(agents.size());
}

// As many agents as the roster has bot slots.
void BM_CrowdOnly(benchmark::State& state) {
  crowdOnly(state, static_cast<int>(state.range(0)) - 1);
}

// As many agents as the match of that roster has alive on average over its measured minute (bots
// die faster than one slot a second is refilled, so a big roster thins out).
void BM_CrowdAtLiveCount(benchmark::State& state) {
  std::unique_ptr<Simulator> running = warmedUpMatch(static_cast<int>(state.range(0)));
  Simulator& sim = *running;
  int64_t sum = 0, samples = 0;
  for (int i = 0; i < kMeasured; ++i, ++samples) {
    sim.frame();
    sum += liveBots(sim.world());
  }
  crowdOnly(state, static_cast<int>(sum / samples));
}

// Thirty minutes of a 10-bot match: objects and memory once a minute. After the first minute
// both should stay flat (every projectile, explosion, pickup and message is returned or removed).
void BM_LongMatchMemory(benchmark::State& state) {
  for (auto _ : state) {
    SimOptions o;
    o.seed = 1;
    o.frameStep = kStep;
    Simulator sim(o);
    sim.load();
    std::vector<size_t> objects;
    std::vector<double> rss;
    for (int minute = 1; minute <= 30; ++minute) {
      sim.advance(60);
      objects.push_back(sim.world().objectCount());
      rss.push_back(currentRssMb());
    }
    std::fprintf(stderr, "minute  objects  rss_MB\n");
    for (size_t i = 0; i < objects.size(); ++i)
      std::fprintf(stderr, "%6zu  %7zu  %6.1f\n", i + 1, objects[i], rss[i]);
    size_t minObj = objects[1], maxObj = objects[1];
    for (size_t i = 1; i < objects.size(); ++i) {
      minObj = std::min(minObj, objects[i]);
      maxObj = std::max(maxObj, objects[i]);
    }
    state.counters["objects_min2to30_lo"] = static_cast<double>(minObj);
    state.counters["objects_min2to30_hi"] = static_cast<double>(maxObj);
    state.counters["rss_min1_MB"] = rss.front();
    state.counters["rss_min30_MB"] = rss.back();
    state.counters["kills/min"] = sim.result().killsPerMinute();
  }
}

}  // namespace

// A fixed count of frames, so that the match and the crowd that matches it cover the same minute.
BENCHMARK(BM_SimStep)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdOnly)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdAtLiveCount)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongMatchMemory)->Iterations(1)->Unit(benchmark::kSecond);
