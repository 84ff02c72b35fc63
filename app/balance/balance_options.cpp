#include "app/balance/balance_options.h"

#include <limits>
#include <ostream>
#include <thread>

#include "app/options/options.h"
#include "app/sim/seed.h"

namespace balance {

int coreCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

std::optional<int> parseBalanceOptions(int argc, const char* const* argv, BalanceOptions& o,
                                       std::ostream& out, std::ostream& err) {
  constexpr int kBad = 2;
  long long matches = o.matches, jobs = o.jobs;
  app::Options options("arena-balance",
                       "Seeded bot-only matches side by side, summed up per weapon kind into CSV "
                       "files.",
                       kBad);
  options.integer("--matches", "N", "matches to play, 1 to 100000 (default 20)", matches, 1,
                  100000);
  // A day of game time at most, as arena-sim.
  options.number("--seconds", "S", "game seconds per match, up to 86400 (default 120)", o.seconds,
                 0, 86400, true);
  options.integer("--jobs", "J", "matches played at once, 1 to 1024 (default: one per core)", jobs,
                  1, 1024);
  options.custom("--seed-from", "K", "seed of the first match, 0 to 2^64-1 (default 1)",
                 [&o](const std::string& v) {
                   const std::optional<uint64_t> seed = parseSeed(v);
                   if (seed) o.seedFrom = *seed;
                   return seed.has_value();
                 });
  options.custom("--out", "DIR", "report folder (default " + o.out + ")",
                 [&o](const std::string& v) {
                   if (v.empty()) return false;
                   o.out = v;
                   return true;
                 });
  options.flag("--bench", "time the matches at one job and at --jobs, and write no report",
               o.bench);
  options.note("Match i (from 0) is seeded seed-from + i; the same seeds give the same CSV files");
  options.note("whatever --jobs is. All matches together play at most 10000000 game seconds.");
  if (auto status = options.parse(argc, argv, out, err)) return status;
  o.matches = matches;
  o.jobs = jobs > 0 ? static_cast<int>(jobs) : coreCount();
  // Every match's record stays in memory until the report is written (about 20 bytes per game
  // second): a bound on the whole keeps that under half a gigabyte.
  if (static_cast<double>(o.matches) * o.seconds > kMaxGameSeconds) {
    err << "arena-balance: --matches " << o.matches << " times --seconds " << o.seconds
        << " is more than " << static_cast<int64_t>(kMaxGameSeconds) << " game seconds in all\n";
    return kBad;
  }
  // The last seed must exist too.
  if (o.seedFrom > std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(o.matches - 1)) {
    err << "arena-balance: --seed-from " << o.seedFrom << " with --matches " << o.matches
        << " passes the last seed, 2^64-1\n";
    return kBad;
  }
  return std::nullopt;
}

}  // namespace balance
