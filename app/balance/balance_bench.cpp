#include "app/balance/balance_bench.h"

#include <cinttypes>
#include <cstdio>

#include "app/balance/balance_report.h"
#include "app/balance/timed_run.h"

namespace balance {

namespace {
void printRun(int jobs, const TimedRun& t) {
  const double n = static_cast<double>(t.records.size());
  std::printf(
      "jobs %d: %.2f s, %.3f matches/s; %.1f ms of processor per match, %.1f cores busy on "
      "average;\n  its threads waited %ld times and were preempted %ld times\n",
      jobs, t.wallSeconds, t.perSecond(), t.processorSeconds / n * 1000,
      t.wallSeconds > 0 ? t.processorSeconds / t.wallSeconds : 0, t.waits, t.preempted);
  std::fflush(stdout);
}
}  // namespace

int runBench(const BalanceOptions& o) {
  std::printf("%" PRId64 " matches of %g s, seeds %" PRIu64 "..%" PRIu64 ", load average %s\n",
              o.matches, o.seconds, o.seedFrom, o.seedFrom + static_cast<uint64_t>(o.matches - 1),
              loadAverage().c_str());
  std::fflush(stdout);
  const TimedRun one = playTimed(o, 1);
  printRun(1, one);
  const TimedRun many = playTimed(o, o.jobs);
  printRun(o.jobs, many);
  const double speedUp = one.perSecond() > 0 ? many.perSecond() / one.perSecond() : 0;
  std::printf("scaling: %.2f times on %d jobs, %.2f per job (load average now %s)\n", speedUp,
              o.jobs, speedUp / o.jobs, loadAverage().c_str());
  // What a match costs with the others running beside it against alone: near 1, the matches do
  // not slow each other down, and a low scaling means the cores were busy with other work.
  std::printf("processor per match at %d jobs / at 1: %.2f\n", o.jobs,
              one.processorSeconds > 0 ? many.processorSeconds / one.processorSeconds : 0);
  const bool same = buildReport(one.records) == buildReport(many.records);
  std::printf("CSV files the same at both: %s\n", same ? "yes" : "NO");
  return same ? 0 : 1;
}

}  // namespace balance
