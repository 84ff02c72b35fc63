// What arena-balance does once its options are read: plays the matches here (plain, or every
// variant of a sweep) and writes their report; plays one shard and writes its records; prints
// a cluster run's plan; or writes the report from a cluster's shards. scripts/balance-cluster
// runs the last three.
#pragma once

#include <stdexcept>

#include "app/balance/balance_options.h"

namespace balance {

// A problem of the options that shows only once the sweep is read (exit status 2).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError, or std::runtime_error for everything else that stops the run.
void runLab(BalanceOptions o);

}  // namespace balance
