/*
 * Plays one match frame by frame in a Simulator local to the call and turns it into a MatchRecord.
 * playMatch runs the loop and lets sampleLevels read the world between frames. Totals, hash and
 * weapon tallies are taken only after the last frame.
 */
#include "app/balance/balance_match.h"

#include <algorithm>

#include "combat/base_player.h"
#include "engine/core/world.h"
#include "match/gm.h"

namespace balance {

namespace {
// Without a match manager only the time and the highest level are filled; with nobody alive the
// mean stays 0 rather than dividing by zero.
LevelSample sampleLevels(Simulator& sim, double time) {
  LevelSample s;
  s.time = time;
  s.highest = sim.highestLevel();
  const GM* gm = GM::Inst(sim.world());
  if (!gm) return s;
  int64_t sum = 0;
  for (const Bots& entry : gm->bts) {
    const BasePlayer* b = entry.bot.get();
    if (!b || b->isDead()) continue;
    ++s.alive;
    sum += b->level;
    s.topAlive = std::max(s.topAlive, b->level);
  }
  if (s.alive > 0) s.meanAlive = static_cast<double>(sum) / s.alive;
  return s;
}
}  // namespace

int64_t MatchRecord::deaths() const {
  int64_t n = 0;
  for (const WeaponTally& t : tallies) n += t.kills;
  return n;
}

MatchRecord playMatch(const SimOptions& options) {
  Simulator sim(options);
  sim.load();
  // The frames are those of Simulator::run, so the match ends in the state arena-sim reports;
  // sampling only reads.
  engine::World& world = sim.world();
  // The 1e-9 lets a clock that rounding left just short of the length count as arrived, sparing an
  // extra frame.
  const double end = world.time().time + (options.seconds - world.time().time) - 1e-9;
  MatchRecord r;
  r.seed = options.seed;
  int64_t nextSample = 0;
  const auto sampleWhenDue = [&] {
    // Multiplying a sample count instead of adding up intervals keeps rounding from building up:
    // sample 3 is due at 3 * 5 = 15. The sample carries this due time, not the frame's own.
    const double due = static_cast<double>(nextSample) * kLevelSampleSeconds;
    if (world.time().time < due - 1e-9) return;
    r.levels.push_back(sampleLevels(sim, due));
    ++nextSample;
  };
  sampleWhenDue();
  while (world.time().time < end) {
    sim.frame();
    sampleWhenDue();
  }
  // The end itself, when it falls between two samples.
  if (r.levels.empty() || r.levels.back().time < options.seconds - 1e-9)
    r.levels.push_back(sampleLevels(sim, world.time().time));

  const SimResult result = sim.result();
  r.seconds = result.simulatedSeconds;
  r.kills = result.kills;
  r.stateHash = result.stateHash;
  r.wallSeconds = result.wallSeconds;
  if (const GM* gm = GM::Inst(world)) {
    for (size_t k = 0; k < r.tallies.size(); ++k)
      r.tallies[k] = gm->stats.of(static_cast<DropsType>(k));
    r.killLog = gm->stats.kills();
  }
  return r;
}

}  // namespace balance
