/*
 * Plays the matches through runJobs; the vector is sized beforehand and never grows, so threads
 * can fill separate places without a lock.
 */
#include "app/balance/match_pool.h"

namespace balance {

std::vector<MatchRecord> playMatches(const std::vector<SimOptions>& matches, int jobs,
                                     const std::function<void(size_t done)>& progress,
                                     PoolTimes* times) {
  std::vector<MatchRecord> records(matches.size());
  runJobs(
      matches.size(), jobs, [&](size_t i) { records[i] = playMatch(matches[i]); }, progress, times);
  return records;
}

}  // namespace balance
