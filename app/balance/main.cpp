// arena-balance: the balancing lab. Plays seeded bot-only matches side by side, one world per
// thread, and writes CSV files per match and over all of them, for the game as it is or for
// each variant of a sweep (scripts/balance adds the plots and the page, and spreads the matches
// over a Dask cluster with scripts/balance-cluster). `arena-balance --help` lists the options.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/balance/balance_bench.h"
#include "app/balance/balance_options.h"
#include "app/balance/heap_settings.h"
#include "app/balance/lab_run.h"

int main(int argc, char** argv) {
  balance::BalanceOptions o;
  o.out = ARENA_BALANCE_OUT_DIR;
  if (auto status = balance::parseBalanceOptions(argc, argv, o, std::cout, std::cerr))
    return *status;
  balance::keepThreadHeaps();
  try {
    if (o.bench) return balance::runBench(o);
    balance::runLab(o);
  } catch (const balance::UsageError& e) {
    std::fprintf(stderr, "arena-balance: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arena-balance: %s\n", e.what());
    return 1;
  }
  return 0;
}
