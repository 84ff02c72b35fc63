#include "app/sim/simulator.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "app/sim/state_hash.h"
#include "combat/base_player.h"
#include "engine/core/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "match/gm.h"
#include "weapons/drops_type.h"

namespace {
double wallNow() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}
}  // namespace

Simulator::Simulator(SimOptions options) : options_(std::move(options)) {
  if (options_.frameStep <= 0) options_.frameStep = 0.02;
}

Simulator::~Simulator() = default;

void Simulator::load() {
  world_ = options_.contentDir.empty() ? std::make_unique<engine::World>()
                                       : std::make_unique<engine::World>(options_.contentDir);
  world_->random().setSeed(options_.seed);
  if (options_.prepareWorld) options_.prepareWorld(*world_);
  world_->loadSceneNow(options_.scene);
  resizeRoster();
  highestLevel_ = 0;
  levelsSeenAtKill_ = -1;
  wallSeconds_ = 0;
  frame();  // start handlers run: the match manager fills the roster
}

void Simulator::resizeRoster() {
  if (options_.roster <= 0) return;
  GM* gm = GM::Inst(*world_);
  if (!gm) return;
  const auto n = static_cast<size_t>(options_.roster);
  std::vector<Bots> roster = gm->bts;
  roster.resize(n);
  // One slot stays the human player's (vacant: no player comes in the simulator).
  const bool hasPlayer =
      std::any_of(roster.begin(), roster.end(), [](const Bots& b) { return b.isPlayer; });
  if (!hasPlayer) roster.back().isPlayer = true;
  gm->bts = std::move(roster);
}

void Simulator::frame() {
  const double t0 = wallNow();
  world_->step(options_.frameStep);
  wallSeconds_ += wallNow() - t0;
  noteLevels();
  // The log and the sound record are bounded by the engine; clearing them keeps a long match
  // from carrying a few megabytes of history it never reads.
  if (world_->time().frameCount % 1024 == 0) {
    world_->log().clear();
    world_->audio().clearPlayed();
  }
}

void Simulator::noteLevels() {
  GM* gm = GM::Inst(*world_);
  if (!gm) return;
  // A combatant levels up only when credited with a kill, which the match manager counts: the
  // roster needs a look only after a frame with one (and once at the start, for level 1).
  if (levelsSeenAtKill_ == gm->killsCounted) return;
  levelsSeenAtKill_ = gm->killsCounted;
  for (const Bots& entry : gm->bts)
    if (BasePlayer* b = entry.bot.get()) highestLevel_ = std::max(highestLevel_, b->level);
}

void Simulator::advance(double seconds) {
  const double end = world_->time().time + seconds - 1e-9;
  while (world_->time().time < end) frame();
}

SimResult Simulator::run() {
  load();
  advance(options_.seconds - world_->time().time);
  return result();
}

SimResult Simulator::result() const {
  SimResult r;
  r.simulatedSeconds = world_->time().time;
  r.wallSeconds = wallSeconds_;
  r.highestLevel = highestLevel_;
  r.stateHash = stateHash();
  r.objectCount = world_->objectCount();
  if (GM* gm = GM::Inst(*world_)) {
    if (gm->liderBoardTxt) r.leaderboard = gm->liderBoardTxt->text;
    for (const Bots& entry : gm->bts) r.kills += entry.scores;
    r.killsByKillersWeapon = gm->killsByKillersWeapon;
  }
  return r;
}

uint64_t Simulator::stateHash() const { return ::stateHash(*world_); }

std::string formatResult(const SimResult& r) {
  std::string out = r.leaderboard;
  char line[128];
  std::snprintf(line, sizeof line, "kills per minute: %.1f\n", r.killsPerMinute());
  out += line;
  for (int k = 0; k < engine::EnumNames<DropsType>::count; ++k) {
    if (static_cast<DropsType>(k) == DropsType::health) continue;
    std::snprintf(line, sizeof line, "kills by %s: %" PRId64 "\n",
                  engine::EnumNames<DropsType>::names[k],
                  r.killsByKillersWeapon[static_cast<size_t>(k)]);
    out += line;
  }
  std::snprintf(line, sizeof line, "highest level: %d\n", r.highestLevel);
  out += line;
  std::snprintf(line, sizeof line, "real time ratio: %.0f\n", r.realTimeRatio());
  out += line;
  out += formatStateHash(r.stateHash) + "\n";
  return out;
}
