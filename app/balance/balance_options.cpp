#include "app/balance/balance_options.h"

#include <cstdio>
#include <limits>
#include <ostream>
#include <thread>

#include "app/options/options.h"
#include "app/sim/seed.h"

namespace balance {

namespace {

// "local:N" (1..1024 workers), "tcp://HOST:PORT" or "tls://HOST:PORT" (Dask's TLS, its
// certificates from Dask's own configuration).
bool clusterAddress(const std::string& v) {
  if (v.rfind("local:", 0) == 0) {
    const std::string n = v.substr(6);
    if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const int workers = std::stoi(n);
    return workers >= 1 && workers <= 1024;
  }
  if (v.rfind("tcp://", 0) != 0 && v.rfind("tls://", 0) != 0) return false;
  const std::string hostPort = v.substr(6);
  const size_t colon = hostPort.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string host = hostPort.substr(0, colon), port = hostPort.substr(colon + 1);
  if (host.find_first_of("/ \t") != std::string::npos) return false;
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int p = std::stoi(port);
  return p >= 1 && p <= 65535;
}

}  // namespace

int coreCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

std::string gameSecondsProblem(const BalanceOptions& o) {
  // Every match's record stays in memory until the report is written (about 20 bytes per game
  // second): a bound on the whole keeps that under half a gigabyte.
  const double total =
      static_cast<double>(o.matches) * o.seconds * static_cast<double>(o.variantsCount);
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
  long long matches = o.matches, jobs = o.jobs, shardMatches = o.shardMatches;
  const auto nonEmpty = [](std::string& to) {
    return [&to](const std::string& v) {
      if (v.empty()) return false;
      to = v;
      return true;
    };
  };
  app::Options options("arena-balance",
                       "Seeded bot-only matches side by side, summed up per weapon kind into CSV "
                       "files.",
                       kBad);
  options.integer("--matches", "N", "matches to play, 1 to 100000 (default 20)", matches, 1,
                  100000);
  // A day of game time at most, as arena-sim.
  options.number("--seconds", "S", "game seconds per match, up to 86400 (default 120)", o.seconds,
                 0, 86400, true);
  options.integer("--jobs", "J",
                  "matches played at once, 1 to 1024 (default: one per core; with --cluster, "
                  "per shard: 1 for local:N, every core of the worker's machine otherwise)",
                  jobs, 1, 1024);
  options.custom("--seed-from", "K", "seed of the first match, 0 to 2^64-1 (default 1)",
                 [&o](const std::string& v) {
                   const std::optional<uint64_t> seed = parseSeed(v);
                   if (seed) o.seedFrom = *seed;
                   return seed.has_value();
                 });
  options.custom("--out", "DIR",
                 "report folder: new, empty, or one the lab wrote (default " + o.out + ")",
                 nonEmpty(o.out));
  options.flag("--bench", "time the matches at one job and at --jobs, and write no report",
               o.bench);
  options.custom("--sweep", "FILE",
                 "play the same seeds under each variant of FILE: {\"NAME\": "
                 "{\"TEMPLATE/PATH:Kind.field\": value, ...}, ...}",
                 nonEmpty(o.sweep));
  options.custom("--cluster", "ADDR",
                 "through scripts/balance: play shards of the seeds on a Dask cluster, local:N "
                 "(N worker processes here), or a running scheduler at tcp://HOST:PORT or "
                 "tls://HOST:PORT",
                 [&o](const std::string& v) {
                   if (!clusterAddress(v)) return false;
                   o.cluster = v;
                   return true;
                 });
  options.integer("--shard-matches", "M",
                  "with --cluster: matches per shard (default: about four shards per worker "
                  "thread)",
                  shardMatches, 1, 100000);
  options.flag("--plan", "with --cluster: check everything, print the run's plan as JSON, stop",
               o.plan);
  options.custom("--records", "FILE",
                 "play one shard: write the matches' records to FILE, not a report",
                 nonEmpty(o.records));
  options.custom("--variant", "NAME", "with --sweep and --records: the shard's variant",
                 nonEmpty(o.variant));
  options.custom("--merge", "DIR",
                 "with --cluster: write the report from the shards' records in DIR",
                 nonEmpty(o.merge));
  options.note("Match i (from 0) is seeded seed-from + i; the same seeds give the same CSV files");
  options.note("whatever --jobs is, on a cluster too. All matches together (every variant's) play");
  options.note("at most 10000000 game seconds.");
  if (auto status = options.parse(argc, argv, out, err)) return status;
  o.matches = matches;
  o.jobsGiven = jobs > 0;
  o.jobs = jobs > 0 ? static_cast<int>(jobs) : coreCount();
  o.shardMatches = shardMatches;

  const auto bad = [&err](const std::string& problem) {
    err << "arena-balance: " << problem << "\n";
    return kBad;
  };
  if (std::string problem = gameSecondsProblem(o); !problem.empty()) return bad(problem);
  // The last seed must exist too.
  if (o.seedFrom > std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(o.matches - 1))
    return bad("--seed-from " + std::to_string(o.seedFrom) + " with --matches " +
               std::to_string(o.matches) + " passes the last seed, 2^64-1");
  const bool cluster = !o.cluster.empty();
  if ((o.plan || !o.merge.empty() || o.shardMatches > 0) && !cluster)
    return bad(std::string(o.plan             ? "--plan"
                           : !o.merge.empty() ? "--merge"
                                              : "--shard-matches") +
               " goes with --cluster");
  if (o.plan && !o.merge.empty()) return bad("--plan and --merge: one or the other");
  if (cluster && !o.plan && o.merge.empty())
    return bad("--cluster: run it through scripts/balance, which starts the cluster or joins it");
  if (!o.records.empty() && (cluster || o.bench))
    return bad("--records plays one shard here: not with --cluster or --bench");
  if (!o.variant.empty() && (o.sweep.empty() || o.records.empty()))
    return bad("--variant goes with --sweep and --records");
  if (!o.records.empty() && !o.sweep.empty() && o.variant.empty())
    return bad("--records with --sweep needs --variant: a shard plays one variant");
  if (o.bench && (!o.sweep.empty() || cluster))
    return bad("--bench times plain runs on this machine: not with --sweep or --cluster");
  return std::nullopt;
}

}  // namespace balance
