// One run of arena-balance's matches, timed: the wall time, the processor time of all its
// threads and of each match, how often those threads waited or were preempted, and how busy
// the rest of the machine was meanwhile (the machine may be shared).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/balance/balance_match.h"
#include "app/balance/balance_options.h"
#include "app/balance/reference_work.h"
#include "app/balance/thread_usage.h"

namespace balance {

struct TimedRun {
  std::vector<MatchRecord> records;  // the matches' (none for the reference work)
  size_t jobs = 0;                   // matches or pieces of reference work run
  int threads = 0;
  double wallSeconds = 0;
  double processorSeconds = 0;
  long waits = 0, preempted = 0;
  std::vector<ThreadUsage> matchUsage;  // each match's own, on the thread that played it
  double idleAtEndSeconds = 0;          // summed over the threads: from its last match to the end
  double othersCores = 0;               // cores busy with other processes, on average over the run
  double stolenCores = 0;               // processors the hypervisor gave to others, on average
  double perSecond() const { return wallSeconds > 0 ? static_cast<double>(jobs) / wallSeconds : 0; }
};

// The matches `o` names, on `jobs` threads, with the progress bar on standard error.
TimedRun playTimed(const BalanceOptions& o, int jobs);
// Those of a list, the bar in the given style (a terminal's when standard error is one, unless
// `everyMatch` asks for a line per match).
TimedRun playTimed(const std::vector<SimOptions>& list, int jobs, bool everyMatch = false);

// `count` pieces of the reference work on `jobs` threads, through the matches' pool, without a
// progress bar.
TimedRun timeReferenceWork(const ReferenceWork& w, size_t count, int jobs);

// The matches of seeds o.seedFrom.. of o.seconds each.
std::vector<SimOptions> matchList(const BalanceOptions& o);

// The machine's load average (1, 5, 15 minutes), or "unknown".
std::string loadAverage();

}  // namespace balance
