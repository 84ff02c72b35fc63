/*
 * Turns the command line into a BalanceOptions, or into an exit status with the reason on the
 * error stream. parseBalanceOptions declares each option with its range and its relations to
 * others, lets CLI11 parse, then fills in the job count and tests the combinations those relations
 * cannot express. gameSecondsProblem works on the finished struct, so it can be asked again once
 * variantsCount is known.
 */
#include "app/balance/balance_options.h"

#include <sched.h>

#include <cstdio>
#include <limits>
#include <ostream>
#include <thread>

#include "app/options/command_line.h"
#include "app/options/option_values.h"
#include "app/sim/seed.h"

namespace balance {

namespace {

// "local:N" (1..1024 workers), "tcp://HOST:PORT" or "tls://HOST:PORT" (Dask's TLS, its
// certificates from Dask's own configuration).
bool clusterAddress(const std::string& v) {
  if (v.rfind("local:", 0) == 0) {
    const std::string n = v.substr(6);
    // Digits only and at most four of them, so std::stoi below can neither throw nor overflow;
    // "local:0" and "local:1025" get through here and fall to the range test.
    if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const int workers = std::stoi(n);
    return workers >= 1 && workers <= 1024;
  }
  if (v.rfind("tcp://", 0) != 0 && v.rfind("tls://", 0) != 0) return false;
  // Both schemes are six characters long, so one offset serves them.
  const std::string hostPort = v.substr(6);
  const size_t colon = hostPort.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string host = hostPort.substr(0, colon), port = hostPort.substr(colon + 1);
  if (host.find_first_of("/ \t") != std::string::npos) return false;
  // Five digits reach 99999 at most, which fits an int; the range test then turns away 0, and
  // 65536 and above.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int p = std::stoi(port);
  return p >= 1 && p <= 65535;
}

}  // namespace

int coreCount() {
  // The processors this process may run on (taskset, a container's share), not all the
  // machine has: more threads than those would only take turns.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // A failed call or an empty set falls through to the standard library's count, which may itself
  // be 0 when unknown, hence the final 1.
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
    return CPU_COUNT(&allowed);
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

std::string gameSecondsProblem(const BalanceOptions& o) {
  // Every match's record stays in memory until the report is written (about 20 bytes per game
  // second): a bound on the whole keeps that under half a gigabyte.
  const double total =
      static_cast<double>(o.matches) * o.seconds * static_cast<double>(o.variantsCount);
  // The limit itself is allowed: 100000 matches of 100 s under one variant make exactly 1e7 and
  // pass, while two variants make 2e7 and get the message.
  if (total <= kMaxGameSeconds) return "";
  char seconds[64];
  std::snprintf(seconds, sizeof seconds, "%g", o.seconds);
  std::string text = "--matches " + std::to_string(o.matches) + " times --seconds " + seconds;
  if (o.variantsCount > 1) text += " times " + std::to_string(o.variantsCount) + " variants";
  return text + " is more than " + std::to_string(static_cast<int64_t>(kMaxGameSeconds)) +
         " game seconds in all";
}

std::optional<int> parseBalanceOptions(int argc, const char* const* argv, BalanceOptions& o,
                                       std::ostream& out, std::ostream& err) {
  constexpr int kBad = 2;
  // Parsing goes into these wide copies, which start from the struct's values. The option accepts
  // 1 to 1024, so with o.jobs at its default 0, a value still 0 after parsing tells that --jobs
  // was not given.
  long long matches = o.matches, jobs = o.jobs, shardMatches = o.shardMatches;
  CLI::App cli("Seeded bot-only matches side by side, summed up per weapon kind into CSV files.",
               "arena-balance");
  app::setUpCommandLine(
      cli, {"Match i (from 0) is seeded seed-from + i; the same seeds give the same CSV files",
            "whatever --jobs is, on a cluster too. All matches together (every variant's) play",
            "at most 10000000 game seconds."});
  app::addValue(cli, "--matches", "N", "matches to play, 1 to 100000 (default 20)",
                app::integer(matches, 1, 100000));
  // A day of game time at most, as arena-sim.
  app::addValue(cli, "--seconds", "S", "game seconds per match, up to 86400 (default 120)",
                app::number(o.seconds, 0, 86400, true));
  app::addValue(
      cli, "--jobs", "J",
      "matches played at once, 1 to 1024 (default: one per core it may run on; with --cluster, per "
      "shard: 1 for local:N, every core of the worker's machine otherwise)",
      app::integer(jobs, 1, 1024));
  app::addValue(cli, "--seed-from", "K", "seed of the first match, 0 to 2^64-1 (default 1)",
                {"a whole number from 0 to 2^64-1", [&o](const std::string& v) {
                   const std::optional<uint64_t> seed = parseSeed(v);
                   // o.seedFrom changes only when the text parses; the returned bool tells whether
                   // it did.
                   if (seed) o.seedFrom = *seed;
                   return seed.has_value();
                 }});
  app::addValue(cli, "--out", "DIR",
                "report folder: new, empty, or one the lab wrote (default " + o.out + ")",
                app::nonEmptyText(o.out, "a folder"));
  CLI::Option* bench = cli.add_flag(
      "--bench", o.bench, "time the matches at one job and at --jobs, and write no report");
  CLI::Option* sweep = app::addValue(cli, "--sweep", "FILE",
                                     "play the same seeds under each variant of FILE: {\"NAME\": "
                                     "{\"TEMPLATE/PATH:Kind.field\": value, ...}, ...}",
                                     app::nonEmptyText(o.sweep, "a file"));
  CLI::Option* cluster = app::addValue(
      cli, "--cluster", "ADDR",
      "through scripts/balance: play shards of the seeds on a Dask cluster, local:N "
      "(N worker processes here), or a running scheduler at tcp://HOST:PORT or "
      "tls://HOST:PORT",
      {"local:N (1 to 1024), tcp://HOST:PORT or tls://HOST:PORT", [&o](const std::string& v) {
         if (!clusterAddress(v)) return false;
         o.cluster = v;
         return true;
       }});
  app::addValue(cli, "--shard-matches", "M",
                "with --cluster: matches per shard (default: about four shards per worker "
                "thread)",
                app::integer(shardMatches, 1, 100000))
      ->needs(cluster);
  CLI::Option* plan =
      cli.add_flag("--plan", o.plan,
                   "with --cluster: check everything, print the run's plan as JSON, stop")
          ->needs(cluster);
  CLI::Option* records =
      app::addValue(cli, "--records", "FILE",
                    "play one shard: write the matches' records to FILE, not a report",
                    app::nonEmptyText(o.records, "a file"))
          ->excludes(cluster)
          ->excludes(bench);
  app::addValue(cli, "--variant", "NAME", "with --sweep and --records: the shard's variant",
                app::nonEmptyText(o.variant, "a variant's name"))
      ->needs(sweep)
      ->needs(records);
  app::addValue(cli, "--merge", "DIR",
                "with --cluster: write the report from the shards' records in DIR",
                app::nonEmptyText(o.merge, "a folder"))
      ->needs(cluster)
      ->excludes(plan);
  // Set here because sweep and cluster are declared after bench.
  bench->excludes(sweep)->excludes(cluster);
  // A status here means stop, for help as for a bad option; the matches, jobs and shard size are
  // then not copied to o.
  if (auto status = app::parseCommandLine(cli, argc, argv, out, err, kBad)) return status;
  o.matches = matches;
  o.jobsGiven = jobs > 0;
  o.jobs = jobs > 0 ? static_cast<int>(jobs) : coreCount();
  o.shardMatches = shardMatches;

  // What the options' own relations cannot say.
  const auto bad = [&err](const std::string& problem) {
    err << "arena-balance: " << problem << "\n";
    return kBad;
  };
  // variantsCount is still what the caller passed, 1 by default, so a sweep's total has to be
  // tested again after its file is read.
  if (std::string problem = gameSecondsProblem(o); !problem.empty()) return bad(problem);
  // The last seed must exist too.
  if (o.seedFrom > std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(o.matches - 1))
    return bad("--seed-from " + std::to_string(o.seedFrom) + " with --matches " +
               std::to_string(o.matches) + " passes the last seed, 2^64-1");
  // With a cluster address this program does only the planning and the merging; neither asked for
  // is an error.
  if (!o.cluster.empty() && !o.plan && o.merge.empty())
    return bad("--cluster: run it through scripts/balance, which starts the cluster or joins it");
  if (!o.records.empty() && !o.sweep.empty() && o.variant.empty())
    return bad("--records with --sweep needs --variant: a shard plays one variant");
  return std::nullopt;
}

}  // namespace balance
