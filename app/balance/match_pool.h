// Plays a list of matches on several threads: each thread takes the next match not yet
// started, plays it in a world of its own and puts the record in that match's place, so the
// records come back in the order asked whatever the number of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "app/balance/balance_match.h"
#include "app/balance/job_pool.h"

namespace balance {

// `progress` is told the number of matches finished after each one; its calls never overlap.
// The first failure of a match stops the others from starting and is thrown here once every
// running match has ended.
std::vector<MatchRecord> playMatches(const std::vector<SimOptions>& matches, int jobs,
                                     const std::function<void(size_t done)>& progress = {},
                                     PoolTimes* times = nullptr);

}  // namespace balance
