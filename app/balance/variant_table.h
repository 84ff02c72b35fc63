// DIR/variants.csv of a sweep: each variant beside the first, per weapon kind (kills, share of
// kills, mean time to kill) and per match (kills per minute), with how far each difference
// from the first variant could move by chance alone: the 2.5th and 97.5th percentiles of the
// difference over resamplings of the seeds (the same seeds for both, drawn with replacement).
// A difference whose interval leaves out 0 is beyond the seed-to-seed spread.
//
//   variant,measure,weapon,value,diff,diff_low,diff_high,beyond_spread
//   baseline,kill_share,uzi,0.2000,,,,
//   uzi_faster,kill_share,uzi,0.2600,0.0600,0.0410,0.0790,yes
//
// Measures: kills, kill_share, ttk_mean_s per weapon kind (kills and ttk_mean_s also for
// "all"), kills_per_minute for "all" (the mean over the matches). The resampling draws from a
// fixed seed, so the file depends on the matches alone.
#pragma once

#include <string>
#include <vector>

#include "app/balance/balance_match.h"

namespace balance {

// Resamplings of the seeds behind each interval.
constexpr int kResamplings = 2000;

// `records[v]`: variant `names[v]`'s matches, in seed order, the same seeds for every variant
// (std::invalid_argument otherwise).
std::string variantTable(const std::vector<std::string>& names,
                         const std::vector<std::vector<MatchRecord>>& records);

}  // namespace balance
