/*
 * Writes and reads the per-kind tallies; a kind outside them is neither counted nor logged when it
 * kills.
 */
#include "match/match_stats.h"

void MatchStats::countKillingHit(DropsType kind, double time, double timeToKill) {
  WeaponTally* t = tally(kind);
  if (!t) return;
  ++t->kills;
  kills_.push_back({time, kind, timeToKill});
}

const WeaponTally& MatchStats::of(DropsType kind) const {
  static const WeaponTally kNone{};
  const auto i = static_cast<size_t>(kind);
  return i < kKinds ? byKind_[i] : kNone;
}
