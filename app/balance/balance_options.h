// arena-balance's command line: how many matches, how long, on how many threads, from which
// seed, into which folder, or the speed benchmark instead.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace balance {

// Game seconds of all the matches of one run together, at most.
constexpr double kMaxGameSeconds = 1e7;

struct BalanceOptions {
  int64_t matches = 20;
  double seconds = 120;   // game seconds per match
  int jobs = 0;           // 0: one per core
  uint64_t seedFrom = 1;  // the matches take the seeds seedFrom .. seedFrom + matches - 1
  std::string out;        // the report folder
  bool bench = false;     // time the matches at one job and at `jobs`, write nothing
};

// The cores this machine offers (at least 1).
int coreCount();

// Reads argv into `o` (whose `out` is the default folder on entry). Returns the exit status
// when the program should stop (0 after --help; 2 after a bad option, named on `err`).
std::optional<int> parseBalanceOptions(int argc, const char* const* argv, BalanceOptions& o,
                                       std::ostream& out, std::ostream& err);

}  // namespace balance
