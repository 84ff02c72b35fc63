// arena-balance --bench: the same matches at one job and at --jobs, with matches per second,
// the scaling per job, and what tells a busy machine from matches that slow each other down.
#pragma once

#include "app/balance/balance_options.h"

namespace balance {

// Prints the figures on standard output. Returns 1 when the two runs' CSV files differ.
int runBench(const BalanceOptions& o);

}  // namespace balance
