// One match of the balancing lab: a seeded bot-only match, as arena-sim plays it, with the level
// reached sampled every few game seconds and the match manager's weapon statistics kept at
// the end. Everything a match touches lives in its own world, so matches may run on several
// threads at once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/sim/simulator.h"
#include "match/match_stats.h"

namespace balance {

// Game seconds between two samples of the level curve.
constexpr double kLevelSampleSeconds = 5;

struct LevelSample {
  double time = 0;       // game seconds: a multiple of the interval, or the match's end
  int32_t highest = 0;   // highest level any combatant has reached so far
  int32_t topAlive = 0;  // highest level among the combatants alive now
  double meanAlive = 0;  // mean level of the combatants alive now
  int32_t alive = 0;     // combatants alive now
};

struct MatchRecord {
  uint64_t seed = 0;
  double seconds = 0;  // game seconds played
  int64_t kills = 0;   // kill credits (the roster's scores), as arena-sim counts them
  // What the weapons did, from the match manager's MatchStats at the end: per kind (pistol to
  // grenade), and every kill in the order they happened.
  std::array<WeaponTally, MatchStats::kKinds> tallies{};
  std::vector<KillRecord> killLog;
  std::vector<LevelSample> levels;
  uint64_t stateHash = 0;  // arena-sim's state hash for the same seed and length
  double wallSeconds = 0;
  double killsPerMinute() const { return seconds > 0 ? kills * 60.0 / seconds : 0; }
  int64_t deaths() const;  // deaths dealt by a weapon's hit, of every kind
};

MatchRecord playMatch(const SimOptions& options);

}  // namespace balance
