// What the weapons did in a match, counted as it runs: per weapon kind the rounds fired, the
// hits, the damage and the kills, and a log of every kill with its time to kill. A kind here is
// the kind of the round or blast that did it (a kill by a grenade thrown before a switch to the
// pistol is the grenade's); GM::killsByKillersWeapon counts kills by the weapon in the killer's
// hand instead. The match manager holds one per match; the balancing lab reads it. Counting is
// a bump of a number (a kill adds one entry to the log) and never feeds back into play.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "weapons/drops_type.h"

struct WeaponTally {
  int64_t shots = 0;   // rounds spent (a throw, for flash and grenade)
  int64_t hits = 0;    // projectiles and blasts that met a combatant
  int64_t damage = 0;  // damage carried by the hits on combatants still alive
  int64_t kills = 0;   // deaths dealt by a hit of this kind
};

struct KillRecord {
  double time = 0;  // game seconds
  DropsType kind = DropsType::pistol;
  // Game seconds from the victim's first hit in its life to this, its death.
  double timeToKill = 0;
};

class MatchStats {
 public:
  // The weapon kinds, pistol to grenade (health is a pickup kind only).
  static constexpr size_t kKinds = 7;

  void countShot(DropsType kind) {
    if (WeaponTally* t = tally(kind)) ++t->shots;
  }
  void countHit(DropsType kind, int64_t damage) {
    if (WeaponTally* t = tally(kind)) {
      ++t->hits;
      t->damage += damage;
    }
  }
  // The hit that killed: its kind's kills and an entry in the log of kills.
  void countKillingHit(DropsType kind, double time, double timeToKill);

  // A kind outside the weapon kinds reads as an empty tally.
  const WeaponTally& of(DropsType kind) const;
  const std::vector<KillRecord>& kills() const { return kills_; }

 private:
  WeaponTally* tally(DropsType kind) {
    const auto i = static_cast<size_t>(kind);
    return i < kKinds ? &byKind_[i] : nullptr;
  }

  std::array<WeaponTally, kKinds> byKind_{};
  std::vector<KillRecord> kills_;
};
