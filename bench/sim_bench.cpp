// The match simulator's cost per fixed step for rosters of 10, 100 and 1,000; the engine's crowd
// alone; the match's step over a bare Detour crowd that moves the same agents, frame by frame in
// the same run; the peak memory of the 1,000-bot match, over the roster and as the heap one more
// bot costs; and the object count and memory of a 30-minute match of 10 bots, sampled each
// minute.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/sim/simulator.h"
#include "bench/heap_bytes.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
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

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int liveBots(const engine::World& world) {
  int n = 0;
  if (GM* gm = GM::Inst(world))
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
  state.counters["KiB/bot"] = peakRssMb() * 1024 / static_cast<double>(state.range(0));
}

// The engine's navigation alone: the Game scene's arena with its match manager switched off, and
// `agents` navigation agents with the bot template's agent settings, each sent to a new random
// point of the bots' wandering square whenever it has arrived (checked every 0.25 s, as the bots
// do).
class CrowdOnly {
 public:
  explicit CrowdOnly(int agentCount) {
    world_.random().setSeed(1);
    world_.loadSceneNow("Game");
    if (GM* gm = world_.findObjectOfType<GM>()) gm->setEnabled(false);
    engine::TemplateRef bot = world_.resources().loadTemplate("Bot");
    const engine::NavMeshAgent* settings =
        bot.root ? bot.root->getComponent<engine::NavMeshAgent>() : nullptr;
    engine::Random& rnd = world_.random();
    for (int i = 0; i < agentCount; ++i) {
      engine::ObjectRef o = world_.create("Walker");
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
      agents_.push_back(a);
    }
    for (int i = 0; i < static_cast<int>(kWarmUp / kStep); ++i) frame();
  }

  void frame() {
    if (frame_++ % 12 == 0) retarget();
    world_.step(kStep);
  }
  int agents() const { return static_cast<int>(agents_.size()); }

 private:
  void retarget() {
    engine::Random& rnd = world_.random();
    for (engine::NavMeshAgent* a : agents_)
      if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance)
        a->setDestination({static_cast<float>(rnd.range(-100, 100)), 0,
                           static_cast<float>(rnd.range(-100, 100))});
  }

  engine::World world_;
  std::vector<engine::NavMeshAgent*> agents_;
  uint64_t frame_ = 0;
};

// As many agents as the roster has bot slots.
void BM_CrowdOnly(benchmark::State& state) {
  CrowdOnly crowd(static_cast<int>(state.range(0)) - 1);
  for (auto _ : state) crowd.frame();
  state.counters["agents"] = crowd.agents();
}

// A bare Detour crowd that walks beside the match, agent for agent: each live agent of the match
// has one here, added where the match's agent stood when it first appeared and removed when it
// is gone, sent to the same destination whenever the match's agent is given a new one. The crowd
// is made as the match's is: on a mesh baked from the same arena with the same bake, for the
// same capacity and widest radius, each agent with the match's parameters (radius, query range,
// speed, acceleration, update flags, no velocity-sampling avoidance). What the match's engine
// adds on top (its own path search, arrival braking, turning) is not here.
class MirrorCrowd {
 public:
  explicit MirrorCrowd(engine::World& match) {
    bake_ = engine::WorldInternals::system<engine::Navigation>(match).bakeSettings();
    mesh_.bake(match.sceneSettings().arena, bake_);
    mesh_.load();
  }

  // Untimed: what the match's agents are now (the match's crowd moves exactly these in its next
  // update), and so what this crowd must do to follow: who leaves, who joins, who walks anew.
  void observe(engine::World& match) {
    const int capacity = engine::WorldInternals::system<engine::Navigation>(match).maxAgents();
    std::vector<engine::NavMeshAgent*> agents = match.findObjectsOfType<engine::NavMeshAgent>();
    std::erase_if(agents, [](const engine::NavMeshAgent* a) { return !a->isActiveAndEnabled(); });
    if (capacity != capacity_) remake(capacity, agents);
    std::set<engine::ObjectId> now;
    leaving_.clear();
    joining_.clear();
    walking_.clear();
    for (const engine::NavMeshAgent* a : agents) {
      const engine::ObjectId id = a->gameObject().id();
      now.insert(id);
      const bool walks = a->pathPending() || a->hasPath();
      auto it = slots_.find(id);
      if (it == slots_.end()) {
        joining_.push_back(
            {id, a->gameObject().position(), walks, a->destination(),
             engine::crowdAgentParams(a->radius, a->acceleration, a->speed, bake_.agentHeight)});
      } else if (walks && !(it->second.walking && it->second.destination == a->destination())) {
        it->second.walking = true;
        it->second.destination = a->destination();
        walking_.push_back({it->second.index, a->destination()});
      }
    }
    for (auto it = slots_.begin(); it != slots_.end();)
      if (!now.count(it->first)) {
        leaving_.push_back(it->second.index);
        it = slots_.erase(it);
      } else {
        ++it;
      }
  }

  // Timed: Detour's own work for one frame, the departures, joins and new destinations observe
  // found, then the crowd's update.
  [[gnu::noinline]] void frame(float dt) {
    for (int index : leaving_) crowd_->removeAgent(index);
    for (Joining& j : joining_) {
      float at[3];
      if (nearest(j.position, at)) j.index = crowd_->addAgent(at, &j.params);
      if (j.index >= 0 && j.walking) walk(j.index, j.destination);
    }
    for (const Walking& w : walking_) walk(w.index, w.destination);
    crowd_->update(dt, nullptr);
  }

  // Untimed, after frame: the joined agents' slots.
  void settle() {
    for (const Joining& j : joining_)
      if (j.index >= 0) slots_[j.id] = {j.index, j.destination, j.walking};
  }

  int agents() const {
    int n = 0;
    for (int i = 0; crowd_ && i < crowd_->getAgentCount(); ++i)
      n += crowd_->getAgent(i)->active ? 1 : 0;
    return n;
  }
  int capacity() const { return capacity_; }

 private:
  struct Slot {
    int index;
    engine::Vec3 destination;
    bool walking;
  };
  struct Joining {
    engine::ObjectId id;
    engine::Vec3 position;
    bool walking;
    engine::Vec3 destination;
    dtCrowdAgentParams params;
    int index = -1;
  };
  struct Walking {
    int index;
    engine::Vec3 destination;
  };

  dtPolyRef nearest(engine::Vec3 p, float* out) const {
    const float at[3] = {p.x, 0, p.z};
    dtPolyRef ref = 0;
    crowd_->getNavMeshQuery()->findNearestPoly(at, crowd_->getQueryExtents(), crowd_->getFilter(0),
                                               &ref, out);
    return ref;
  }

  void walk(int index, engine::Vec3 destination) {
    float at[3];
    if (dtPolyRef ref = nearest(destination, at)) crowd_->requestMoveTarget(index, ref, at);
  }

  // As the match's crowd: room for `capacity`, cells for its widest agent (at least the bake's
  // radius and half a unit). Every agent joins anew.
  void remake(int capacity, const std::vector<engine::NavMeshAgent*>& agents) {
    capacity_ = capacity;
    float radius = std::max(0.5f, bake_.agentRadius);
    for (const engine::NavMeshAgent* a : agents) radius = std::max(radius, a->radius);
    crowd_.reset(dtAllocCrowd());
    crowd_->init(capacity, radius, mesh_.detour());
    slots_.clear();
  }

  struct FreeCrowd {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
  };
  engine::NavBakeSettings bake_;
  engine::NavMesh mesh_;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
  int capacity_ = 0;
  std::map<engine::ObjectId, Slot> slots_;
  std::vector<int> leaving_;
  std::vector<Joining> joining_;
  std::vector<Walking> walking_;
};

[[gnu::noinline]] void matchFrame(Simulator& sim) { sim.frame(); }

// The match's step over a bare Detour crowd that moves the same agents (MirrorCrowd): the same
// live count in every frame, the same places and destinations. Frame by frame, interleaved in
// one run: the crowd is told what the match's agents are (untimed), the match steps, the crowd
// updates; each is timed on the thread's own processor clock (the machine is shared: a wall
// clock would count the time others hold the core). `step/crowd` is the ratio; `step_ns/agent`
// and `crowd_ns/agent` its parts, per live agent and frame; `live` the mean live agents and
// `count_misses` the frames in which the two counts differed (0: like for like). Under
// callgrind, matchFrame and MirrorCrowd::frame give the same comparison in instructions.
void BM_StepOverCrowd(benchmark::State& state) {
  std::unique_ptr<Simulator> running = warmedUpMatch(static_cast<int>(state.range(0)));
  Simulator& sim = *running;
  engine::World& world = sim.world();
  MirrorCrowd crowd(world);
  double stepSeconds = 0, crowdSeconds = 0;
  int64_t agentFrames = 0, misses = 0;
  for (auto _ : state) {
    crowd.observe(world);
    const int live = engine::WorldInternals::system<engine::Navigation>(world).agentCount();
    const double t0 = threadSeconds();
    matchFrame(sim);
    const double t1 = threadSeconds();
    crowd.frame(static_cast<float>(kStep));
    const double t2 = threadSeconds();
    crowd.settle();
    stepSeconds += t1 - t0;
    crowdSeconds += t2 - t1;
    agentFrames += live;
    misses += crowd.agents() != live ? 1 : 0;
  }
  const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  const double perAgent = 1e9 / static_cast<double>(std::max<int64_t>(1, agentFrames));
  state.counters["live"] = static_cast<double>(agentFrames) / n;
  state.counters["capacity"] = crowd.capacity();
  state.counters["step_us"] = stepSeconds / n * 1e6;
  state.counters["crowd_us"] = crowdSeconds / n * 1e6;
  state.counters["step_ns/agent"] = stepSeconds * perAgent;
  state.counters["crowd_ns/agent"] = crowdSeconds * perAgent;
  state.counters["step/crowd"] = crowdSeconds > 0 ? stepSeconds / crowdSeconds : 0;
  state.counters["count_misses"] = static_cast<double>(misses);
}

// The most heap a match of that roster holds over its first `seconds` (the whole roster spawns
// at once at the start), less what the process held before it was made; and its most objects.
struct MatchHeap {
  double bytes = 0;
  size_t objects = 0;
};
MatchHeap peakMatchHeap(int roster, double seconds) {
  const size_t before = heapBytes();
  SimOptions o;
  o.roster = roster;
  o.seed = 1;
  o.frameStep = kStep;
  MatchHeap peak;
  Simulator sim(o);
  sim.load();
  for (double t = 0; t < seconds; t += kStep) {
    sim.frame();
    peak.bytes =
        std::max(peak.bytes, static_cast<double>(heapBytes()) - static_cast<double>(before));
    peak.objects = std::max(peak.objects, sim.world().objectCount());
  }
  return peak;
}

// Memory per bot of the 1,000-bot match, three ways:
//   heap_KiB/bot   the heap the 1,000-bot match holds at its peak beside the same match of 10
//                  bots, over the 990 bots between: what one more bot costs (both peaks within
//                  the first 2 game seconds, when the whole roster has just spawned; a match of
//                  10 is played first and thrown away, so that the process's one-time
//                  allocations land in neither)
//   rss_KiB/bot    the 1,000-bot match's peak resident size over its roster, the process's own
//                  baseline included (the peak is reset first)
//   objects/bot    objects per bot, by the same difference (parts of copies that wait to be made
//                  count)
//   small_match_heap_MB  the 10-bot match's heap at its peak, the base of that difference
void BM_MemoryPerBot(benchmark::State& state) {
  constexpr int kRoster = 1000, kSmall = 10;
  for (auto _ : state) {
    peakMatchHeap(kSmall, 2);
    const MatchHeap small = peakMatchHeap(kSmall, 2);
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", f);  // resets the peak resident size
      std::fclose(f);
    }
    const MatchHeap full = peakMatchHeap(kRoster, 2);
    state.counters["rss_KiB/bot"] = peakRssMb() * 1024 / kRoster;
    state.counters["heap_KiB/bot"] = (full.bytes - small.bytes) / 1024 / (kRoster - kSmall);
    state.counters["objects/bot"] =
        static_cast<double>(full.objects - small.objects) / (kRoster - kSmall);
    state.counters["small_match_heap_MB"] = small.bytes / 1048576;
  }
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

// A fixed count of frames: the minute of play after the warm-up.
BENCHMARK(BM_SimStep)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdOnly)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepOverCrowd)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryPerBot)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LongMatchMemory)->Iterations(1)->Unit(benchmark::kSecond);
