// Match records as text, so that matches played elsewhere (a shard on a cluster's worker) come
// back to the report exactly as if they had been played here: every number is written so that
// reading it gives the same bits (floating point in hexadecimal), and the report is made from
// the records read back by the same code as a plain run's.
//
//   arena-balance records 1
//   version arena-0123456789ab       the game build that played them
//   variant NAME                     the sweep's variant ("-": the game as it is)
//   seconds 0x1.ep+6                 the length asked for
//   match SEED SECONDS KILLS HASH WALL
//   tally KIND SHOTS HITS DAMAGE KILLS      (one per weapon kind, in kind order)
//   kill TIME KIND TTK                      (each kill, in order)
//   level TIME HIGHEST TOP_ALIVE MEAN_ALIVE ALIVE
//   ...
//   end MATCHES                      (a file cut short has no end)
#pragma once

#include <string>
#include <vector>

#include "app/balance/balance_match.h"

namespace balance {

struct RecordsHeader {
  std::string version;
  std::string variant;  // empty: no variant
  double seconds = 0;
  bool operator==(const RecordsHeader&) const = default;
};

std::string writeRecords(const RecordsHeader& header, const std::vector<MatchRecord>& matches);

// Throws std::runtime_error naming `where` and the line for anything else than what
// writeRecords writes.
std::vector<MatchRecord> readRecords(const std::string& text, const std::string& where,
                                     RecordsHeader& header);

}  // namespace balance
