/*
 * Runs a batch of jobs through the thread pool and measures it from outside: clocks and counters
 * are read before and after, and their differences fill a TimedRun. Matches and reference work
 * share this path and differ only in the job they pass. Each job writes to its own slot of a
 * vector sized beforehand, so results stand in list order whichever thread finishes first.
 */
#include "app/balance/timed_run.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "app/balance/job_pool.h"
#include "app/balance/progress_bar.h"

namespace balance {

namespace {

double wallNow() {
  using clock = std::chrono::steady_clock;
  // A steady clock is not moved by changes to the system time. Its origin is arbitrary, so only
  // differences between two readings mean anything.
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

struct Usage {
  double processorSeconds = 0;
  long waits = 0, preempted = 0;  // gave the processor up to wait / had it taken
};

// RUSAGE_SELF adds up all threads of the process, so other work the process does during a run is
// counted too.
Usage usage() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_nvcsw, u.ru_nivcsw};
}

// Runs the jobs through the pool, measuring the run, its threads and the machine around it.
TimedRun timeJobs(size_t count, int jobs, const std::function<void(size_t job)>& run,
                  const std::function<void(size_t done)>& progress) {
  TimedRun t;
  PoolTimes times;
  // The machine's counters are read first here and last after the run, so their interval encloses
  // the one of the process's own usage, which is subtracted from it below.
  const MachineTime m0 = machineTime();
  const double t0 = wallNow();
  const Usage u0 = usage();
  runJobs(count, jobs, run, progress, &times);
  t.wallSeconds = wallNow() - t0;
  const Usage u1 = usage();
  const MachineTime m1 = machineTime();
  t.jobs = count;
  // The pool reports one idle time per thread, so their number is the number of threads used.
  t.threads = static_cast<int>(times.idleAtEnd.size());
  t.processorSeconds = u1.processorSeconds - u0.processorSeconds;
  t.waits = u1.waits - u0.waits;
  t.preempted = u1.preempted - u0.preempted;
  t.matchUsage = std::move(times.matchUsage);
  for (double idle : times.idleAtEnd) t.idleAtEndSeconds += idle;
  if (t.wallSeconds > 0) {
    // /proc/stat counts in ticks (10 ms): over a short run the figure is rough.
    const double others = m1.busySeconds - m0.busySeconds - t.processorSeconds;
    // With 30 busy seconds on the machine, 24 of them ours, over 10 seconds of wall time, others
    // used 0.6 cores. Coarse ticks can push the difference below zero, hence the clamp.
    t.othersCores = std::max(0.0, others / t.wallSeconds);
    t.stolenCores = (m1.stolenSeconds - m0.stolenSeconds) / t.wallSeconds;
  }
  return t;
}

}  // namespace

std::vector<SimOptions> matchList(const BalanceOptions& o) {
  std::vector<SimOptions> list(static_cast<size_t>(o.matches));
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].seconds = o.seconds;
    // Seeds are consecutive: from 100 with 3 matches they are 100, 101 and 102.
    list[i].seed = o.seedFrom + i;
  }
  return list;
}

TimedRun playTimed(const BalanceOptions& o, int jobs) { return playTimed(matchList(o), jobs); }

TimedRun playTimed(const std::vector<SimOptions>& list, int jobs, bool everyMatch) {
  using Style = ProgressBar::Style;
  ProgressBar bar(stderr, list.size(),
                  everyMatch                    ? Style::EveryUpdate
                  : isatty(fileno(stderr)) == 1 ? Style::Terminal
                                                : Style::Tenths);
  std::vector<MatchRecord> records(list.size());
  TimedRun t = timeJobs(
      list.size(), jobs, [&](size_t i) { records[i] = playMatch(list[i]); },
      [&](size_t done) { bar.update(done); });
  // The jobs write into records by reference, so it may be moved only once timeJobs has returned.
  t.records = std::move(records);
  bar.finish();
  return t;
}

TimedRun timeReferenceWork(const ReferenceWork& w, size_t count, int jobs) {
  std::vector<uint64_t> sums(count);
  // The empty function passed last means no progress is reported.
  TimedRun t = timeJobs(count, jobs, [&](size_t i) { sums[i] = runReferenceWork(w); }, {});
  // Every piece is the same work: a different checksum is a fault in the pool or the work.
  for (uint64_t s : sums)
    if (s != sums.front()) throw std::logic_error("the reference work gave two checksums");
  return t;
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  double a = 0, b = 0, c = 0;
  // Anything but three readable numbers, a missing file included, counts as unknown.
  if (!(in >> a >> b >> c)) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", a, b, c);
  return text;
}

}  // namespace balance
