// A cluster's shards back into one run: the *.records files a cluster's workers played, checked
// to be exactly the run's matches before the report is made from them.
#pragma once

#include <string>
#include <vector>

#include "app/balance/balance_match.h"
#include "app/balance/balance_options.h"

namespace balance {

// The records of `folder`, for each of `variants` (one empty name for a run without a sweep) its
// matches in seed order. Throws std::runtime_error naming the file for records of another
// build of the game, of another length, of a variant not in the list, of a seed outside the
// run or of one seen twice, and naming the folder when a match of the run has no record.
std::vector<std::vector<MatchRecord>> readShards(const std::string& folder, const BalanceOptions& o,
                                                 const std::vector<std::string>& variants);

}  // namespace balance
