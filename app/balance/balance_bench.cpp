#include "app/balance/balance_bench.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "app/balance/balance_report.h"
#include "app/balance/reference_work.h"
#include "app/balance/timed_run.h"

namespace balance {

namespace {

struct PerMatch {
  double mean = 0, median = 0, user = 0, system = 0, faults = 0;  // seconds; faults a match
};

PerMatch perMatch(const TimedRun& t) {
  PerMatch p;
  if (t.matchUsage.empty()) return p;
  std::vector<double> own;
  for (const ThreadUsage& u : t.matchUsage) {
    own.push_back(u.seconds());
    p.user += u.userSeconds;
    p.system += u.systemSeconds;
    p.faults += static_cast<double>(u.minorFaults);
  }
  const auto n = static_cast<double>(own.size());
  p.mean = (p.user + p.system) / n;
  p.user /= n;
  p.system /= n;
  p.faults /= n;
  std::sort(own.begin(), own.end());
  p.median = own[own.size() / 2];
  return p;
}

void printRun(int jobs, const TimedRun& t) {
  const PerMatch p = perMatch(t);
  const double threadTime = t.wallSeconds * t.threads;
  std::printf(
      "jobs %d: %.2f s, %.3f matches/s\n"
      "  processor per match (its own thread's): %.1f ms, median %.1f (user %.1f, system %.1f), "
      "%.0f page faults\n"
      "  %.1f cores busy on average; the threads idle at the end %.1f%% of their time; other "
      "processes %.1f cores, stolen by the hypervisor %.1f\n"
      "  its threads waited %ld times and were preempted %ld times\n",
      jobs, t.wallSeconds, t.perSecond(), p.mean * 1000, p.median * 1000, p.user * 1000,
      p.system * 1000, p.faults, t.wallSeconds > 0 ? t.processorSeconds / t.wallSeconds : 0,
      threadTime > 0 ? t.idleAtEndSeconds / threadTime * 100 : 0, t.othersCores, t.stolenCores,
      t.waits, t.preempted);
  std::fflush(stdout);
}

// One run of a reference work, in a line: its rate and what a piece cost on its own thread.
void printReference(const ReferenceWork& w, int jobs, const TimedRun& t) {
  const PerMatch p = perMatch(t);
  std::printf(
      "  reference work, %s a job, %zu pieces at %d: %.2f s, %.3f a second; processor %.1f ms a "
      "piece, median %.1f; other processes %.1f cores\n",
      w.name, t.jobs, jobs, t.wallSeconds, t.perSecond(), p.mean * 1000, p.median * 1000,
      t.othersCores);
  std::fflush(stdout);
}

double perJob(const TimedRun& one, const TimedRun& many, int jobs) {
  return one.perSecond() > 0 ? many.perSecond() / one.perSecond() / jobs : 0;
}

double processorRise(const TimedRun& one, const TimedRun& many) {
  const double a = perMatch(one).mean;
  return a > 0 ? perMatch(many).mean / a : 0;
}

}  // namespace

int runBench(const BalanceOptions& o) {
  std::printf("%" PRId64 " matches of %g s, seeds %" PRIu64 "..%" PRIu64 ", load average %s\n",
              o.matches, o.seconds, o.seedFrom, o.seedFrom + static_cast<uint64_t>(o.matches - 1),
              loadAverage().c_str());
  std::fflush(stdout);
  // The control: fixed work through the same pool at both job counts, as many pieces as
  // matches at --jobs (the same shape: the same pieces a thread); at one job, where there is no
  // tail and a piece's rate is all there is to it, 16 of them. The runs go reference, matches,
  // matches, reference (the second in the reverse order), so a machine that slows or speeds up
  // steadily over the run moves both ratios alike and their quotient keeps what the matches
  // themselves lose.
  const auto count = static_cast<size_t>(o.matches);
  const ReferenceWork works[] = {kReferenceSmall, kReferenceMatchSized};
  TimedRun refOne[2], refMany[2];
  for (size_t k = 0; k < 2; ++k) {
    refOne[k] = timeReferenceWork(works[k], std::min<size_t>(count, 16), 1);
    printReference(works[k], 1, refOne[k]);
  }
  const TimedRun one = playTimed(o, 1);
  printRun(1, one);
  std::printf("load average %s\n", loadAverage().c_str());
  const TimedRun many = playTimed(o, o.jobs);
  printRun(o.jobs, many);
  for (size_t k = 2; k-- > 0;) {
    refMany[k] = timeReferenceWork(works[k], count, o.jobs);
    printReference(works[k], o.jobs, refMany[k]);
  }
  const double speedUp = one.perSecond() > 0 ? many.perSecond() / one.perSecond() : 0;
  std::printf("scaling: %.2f times on %d jobs, %.2f per job (load average now %s)\n", speedUp,
              o.jobs, speedUp / o.jobs, loadAverage().c_str());
  // What a match costs with the others running beside it against alone: near 1, the matches do
  // not slow each other down, and a low scaling means the cores were busy with other work (or
  // idle at the end, waiting for the last matches).
  const PerMatch p1 = perMatch(one), pn = perMatch(many);
  std::printf("processor per match at %d jobs / at 1: %.2f (median %.2f)\n", o.jobs,
              p1.mean > 0 ? pn.mean / p1.mean : 0, p1.median > 0 ? pn.median / p1.median : 0);
  // The scaling per job taken apart: the cores the matches kept busy, what a match cost there
  // against alone, and how much of its core the one-job run had.
  const auto coreShare = [](const TimedRun& t, int jobs) {
    return t.wallSeconds > 0 ? t.processorSeconds / t.wallSeconds / jobs : 0;
  };
  std::printf(
      "that is %.2f of the %d cores busy with matches, times %.2f (a match's processor time at 1 "
      "job / at %d), over %.2f (the share of its core the one-job run had)\n",
      coreShare(many, o.jobs), o.jobs, pn.mean > 0 ? p1.mean / pn.mean : 0, o.jobs,
      coreShare(one, 1));
  // What the machine allows, and what of it the matches reach.
  const double lab = perJob(one, many, o.jobs);
  double ref[2];
  for (size_t k = 0; k < 2; ++k) ref[k] = perJob(refOne[k], refMany[k], o.jobs);
  std::printf(
      "per job at %d / at 1: the matches %.2f, the reference work %.2f (%s) and %.2f (%s); the "
      "matches / the reference %.2f and %.2f\n",
      o.jobs, lab, ref[0], works[0].name, ref[1], works[1].name, ref[0] > 0 ? lab / ref[0] : 0,
      ref[1] > 0 ? lab / ref[1] : 0);
  std::printf(
      "processor per piece at %d / at 1: the matches %.2f, the reference work %.2f (%s) and %.2f "
      "(%s)\n",
      o.jobs, processorRise(one, many), processorRise(refOne[0], refMany[0]), works[0].name,
      processorRise(refOne[1], refMany[1]), works[1].name);
  const bool same = buildReport(one.records) == buildReport(many.records);
  std::printf("CSV files the same at both: %s\n", same ? "yes" : "NO");
  return same ? 0 : 1;
}

}  // namespace balance
