// arena-balance: the balancing lab. Plays seeded bot-only matches side by side, one world per
// thread, and writes CSV files per match and over all of them (scripts/balance adds the plots
// and the page). `arena-balance --help` lists the options.
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/balance/balance_bench.h"
#include "app/balance/balance_options.h"
#include "app/balance/balance_report.h"
#include "app/balance/timed_run.h"

namespace {

// The timings, kept apart from the CSV files, which hold only what the seeds decide.
void writeRunNote(const std::filesystem::path& dir, const balance::BalanceOptions& o,
                  const balance::TimedRun& t, const std::string& load) {
  char text[512];
  std::snprintf(text, sizeof text,
                "matches: %" PRId64 "\nseconds per match: %g\nseeds: %" PRIu64 "..%" PRIu64
                "\njobs: %d\nwall seconds: %.2f\nmatches per second: %.2f\n"
                "load average at the start: %s\n",
                o.matches, o.seconds, o.seedFrom, o.seedFrom + static_cast<uint64_t>(o.matches - 1),
                o.jobs, t.wallSeconds, t.perSecond(), load.c_str());
  const std::filesystem::path path = balance::reportPath(dir, "run.txt");
  std::ofstream note(path, std::ios::trunc);
  note << text;
  note.close();
  if (!note) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  balance::BalanceOptions o;
  o.out = ARENA_BALANCE_OUT_DIR;
  if (auto status = balance::parseBalanceOptions(argc, argv, o, std::cout, std::cerr))
    return *status;
  try {
    if (o.bench) return balance::runBench(o);
    const std::string load = balance::loadAverage();
    const balance::TimedRun t = balance::playTimed(o, o.jobs);
    const std::filesystem::path dir = std::filesystem::absolute(o.out);
    balance::writeReport(dir, balance::buildReport(t.records));
    writeRunNote(dir, o, t, load);
    std::printf("%" PRId64
                " matches of %g s on %d jobs in %.1f s (%.2f matches/s; load average %s "
                "at the start)\n",
                o.matches, o.seconds, o.jobs, t.wallSeconds, t.perSecond(), load.c_str());
    std::printf("report: %s\n", dir.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arena-balance: %s\n", e.what());
    return 1;
  }
  return 0;
}
