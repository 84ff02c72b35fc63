// run.txt: what a run was and how long it took, as "key: value" lines, apart from the CSV files
// (which hold only what the seeds decide). Its first line is always "matches: N", which marks a
// folder as the lab's (report_folder.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/balance/balance_options.h"

namespace balance {

class RunNote {
 public:
  // Replaces the line of that key, or adds one at the end.
  void set(const std::string& key, const std::string& value);
  void erase(const std::string& key);
  std::string text() const;

 private:
  std::vector<std::pair<std::string, std::string>> lines_;
};

// The note while the matches play: what is played, on what, and the load average at the start;
// the timings say "(running)".
RunNote startNote(const BalanceOptions& o, const std::string& jobs, const std::string& load);
// The timings, once `played` matches took `wallSeconds`.
void finishNote(RunNote& note, double wallSeconds, size_t played);

// "K..K+N-1", the run's seeds.
std::string seedRange(const BalanceOptions& o);

}  // namespace balance
