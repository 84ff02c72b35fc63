// arena-balance's command line: how many matches, how long, on how many threads, from which
// seed, into which folder, under which variants of the design, or the speed benchmark instead;
// and the options scripts/balance uses to spread the matches over a Dask cluster.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace balance {

// Game seconds of all the matches of one run together (every variant's), at most.
constexpr double kMaxGameSeconds = 1e7;

struct BalanceOptions {
  int64_t matches = 20;
  double seconds = 120;  // game seconds per match
  int jobs = 0;          // 0: one per core
  bool jobsGiven = false;
  uint64_t seedFrom = 1;  // the matches take the seeds seedFrom .. seedFrom + matches - 1
  std::string out;        // the report folder
  bool bench = false;     // time the matches at one job and at `jobs`, write nothing
  std::string sweep;      // a sweep file: the same seeds under each of its variants

  // A cluster run (scripts/balance-cluster): "local:N", "tcp://HOST:PORT" or "tls://HOST:PORT".
  std::string cluster;
  int64_t shardMatches = 0;  // matches per shard; 0: about four shards per worker thread
  bool plan = false;         // print what the cluster is to play, as JSON, and stop
  std::string records;       // play one shard and write its match records there
  std::string variant;       // the shard's variant of the sweep
  std::string merge;         // make the report from the shards' records in this folder

  int64_t variantsCount = 1;  // set once the sweep is read: for the bound on game seconds
};

// The processors this process may run on (at least 1).
int coreCount();

// Reads argv into `o` (whose `out` is the default folder on entry). Returns the exit status
// when the program should stop (0 after --help; 2 after a bad option or a bad combination,
// named on `err`).
std::optional<int> parseBalanceOptions(int argc, const char* const* argv, BalanceOptions& o,
                                       std::ostream& out, std::ostream& err);

// The bound on game seconds in all, with the sweep's variants known: the message, or empty.
std::string gameSecondsProblem(const BalanceOptions& o);

}  // namespace balance
