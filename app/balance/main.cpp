// arena-balance: the balancing lab. Plays seeded bot-only matches side by side, one world per
// thread, and writes CSV files per match and over all of them (scripts/balance adds the plots
// and the page). `arena-balance --help` lists the options.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/balance/balance_options.h"
#include "app/balance/balance_report.h"
#include "app/balance/match_pool.h"
#include "app/balance/progress_bar.h"

namespace {

using balance::BalanceOptions;
using balance::MatchRecord;

std::vector<SimOptions> matchList(const BalanceOptions& o) {
  std::vector<SimOptions> list(static_cast<size_t>(o.matches));
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].seconds = o.seconds;
    list[i].seed = o.seedFrom + i;
  }
  return list;
}

double wallNow() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// The machine's load when the run starts (others may be using the cores), or "unknown".
std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  double a = 0, b = 0, c = 0;
  if (!(in >> a >> b >> c)) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", a, b, c);
  return text;
}

// What this process has used so far, on every thread: processor seconds, and the times its
// threads gave the processor up to wait (a lock, a join) or had it taken by another program.
struct Usage {
  double processorSeconds = 0;
  long waits = 0, preempted = 0;
};
Usage usage() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_nvcsw, u.ru_nivcsw};
}

struct Timed {
  std::vector<MatchRecord> records;
  double wallSeconds = 0;
  double processorSeconds = 0;
  long waits = 0, preempted = 0;
  double perSecond() const {
    return wallSeconds > 0 ? static_cast<double>(records.size()) / wallSeconds : 0;
  }
};

Timed play(const BalanceOptions& o, int jobs, bool showProgress) {
  const std::vector<SimOptions> list = matchList(o);
  balance::ProgressBar bar(stderr, list.size(), isatty(fileno(stderr)) == 1);
  Timed t;
  const double t0 = wallNow();
  const Usage u0 = usage();
  t.records = balance::playMatches(list, jobs, [&](size_t done) {
    if (showProgress) bar.update(done);
  });
  t.wallSeconds = wallNow() - t0;
  const Usage u1 = usage();
  t.processorSeconds = u1.processorSeconds - u0.processorSeconds;
  t.waits = u1.waits - u0.waits;
  t.preempted = u1.preempted - u0.preempted;
  if (showProgress) bar.finish();
  return t;
}

int bench(const BalanceOptions& o) {
  const std::string load = loadAverage();
  std::printf("%" PRId64 " matches of %g s, seeds %" PRIu64 "..%" PRIu64 ", load average %s\n",
              o.matches, o.seconds, o.seedFrom, o.seedFrom + static_cast<uint64_t>(o.matches - 1),
              load.c_str());
  std::fflush(stdout);
  const auto report = [](int jobs, const Timed& t) {
    const double n = static_cast<double>(t.records.size());
    std::printf(
        "jobs %d: %.2f s, %.3f matches/s; %.1f ms of processor per match, %.1f cores busy "
        "on average;\n  its threads waited %ld times and were preempted %ld times\n",
        jobs, t.wallSeconds, t.perSecond(), t.processorSeconds / n * 1000,
        t.wallSeconds > 0 ? t.processorSeconds / t.wallSeconds : 0, t.waits, t.preempted);
    std::fflush(stdout);
  };
  const Timed one = play(o, 1, true);
  report(1, one);
  const Timed many = play(o, o.jobs, true);
  report(o.jobs, many);
  const double speedUp = one.perSecond() > 0 ? many.perSecond() / one.perSecond() : 0;
  std::printf("scaling: %.2f times on %d jobs, %.2f per job (load average now %s)\n", speedUp,
              o.jobs, speedUp / o.jobs, loadAverage().c_str());
  // What a match costs on a busy core against an idle one: above 1, the matches slow each
  // other down (memory, caches) rather than merely waiting for a core.
  std::printf("processor per match at %d jobs / at 1: %.2f\n", o.jobs,
              one.processorSeconds > 0 ? many.processorSeconds / one.processorSeconds : 0);
  const bool same = balance::buildReport(one.records) == balance::buildReport(many.records);
  std::printf("CSV files the same at both: %s\n", same ? "yes" : "NO");
  return same ? 0 : 1;
}

void writeRunNote(const std::filesystem::path& dir, const BalanceOptions& o, const Timed& t,
                  const std::string& load) {
  char text[512];
  std::snprintf(text, sizeof text,
                "matches: %" PRId64 "\nseconds per match: %g\nseeds: %" PRIu64 "..%" PRIu64
                "\njobs: %d\nwall seconds: %.2f\nmatches per second: %.2f\n"
                "load average at the start: %s\n",
                o.matches, o.seconds, o.seedFrom, o.seedFrom + static_cast<uint64_t>(o.matches - 1),
                o.jobs, t.wallSeconds, t.perSecond(), load.c_str());
  std::ofstream note(dir / "run.txt", std::ios::trunc);
  note << text;
  if (!note) throw std::runtime_error("cannot write " + (dir / "run.txt").string());
}

}  // namespace

int main(int argc, char** argv) {
  BalanceOptions o;
  o.out = ARENA_BALANCE_OUT_DIR;
  if (auto status = balance::parseBalanceOptions(argc, argv, o, std::cout, std::cerr))
    return *status;
  try {
    if (o.bench) return bench(o);
    const std::string load = loadAverage();
    const Timed t = play(o, o.jobs, true);
    const std::filesystem::path dir = std::filesystem::absolute(o.out);
    balance::writeReport(dir, balance::buildReport(t.records));
    writeRunNote(dir, o, t, load);
    std::printf("%" PRId64
                " matches of %g s on %d jobs in %.1f s (%.2f matches/s; load average "
                "%s at the start)\n",
                o.matches, o.seconds, o.jobs, t.wallSeconds, t.perSecond(), load.c_str());
    std::printf("report: %s\n", dir.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arena-balance: %s\n", e.what());
    return 1;
  }
  return 0;
}
