/*
 * Reads the sweep first, because it fixes the number of variants, and then takes one of four
 * paths: play a shard, print a plan, merge shards or play here. Playing here and merging both end
 * in writeOutcome with one list of records per variant, so they leave the same set of files.
 * Wherever a report is due, its folder is claimed before the long work begins. A shard claims no
 * folder and writes only its records file.
 */
#include "app/balance/lab_run.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>

#include "app/balance/balance_report.h"
#include "app/balance/match_records.h"
#include "app/balance/report_folder.h"
#include "app/balance/run_note.h"
#include "app/balance/shard_merge.h"
#include "app/balance/sweep.h"
#include "app/balance/timed_run.h"
#include "app/balance/variant_table.h"
#include "engine/replay/replay.h"

namespace balance {

namespace fs = std::filesystem;

namespace {

// The order of the variants is the order of everything derived from them: the matches, the lists
// of records and the columns of names all pair up by index.
struct Sweep {
  std::vector<Variant> variants;  // empty: the game as it is
  std::string text;               // the file as read
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Variant& v : variants) out.push_back(v.name);
    return out;
  }
};

// Changes the caller's options: variantsCount has to be set before gameSecondsProblem looks at
// them, so this must run before the options are used for anything else. Without a sweep the
// options stay as they were and the variants stay empty.
Sweep readSweep(BalanceOptions& o) {
  Sweep s;
  if (o.sweep.empty()) return s;
  s.text = readSweepText(o.sweep);
  s.variants = parseSweep(s.text, o.sweep);
  o.variantsCount = static_cast<int64_t>(s.variants.size());
  if (std::string problem = gameSecondsProblem(o); !problem.empty()) throw UsageError(problem);
  return s;
}

// Needs a list of at least one match, as front() of an empty one is undefined.
SimOptions firstMatch(const BalanceOptions& o) { return matchList(o).front(); }

// Each variant's matches, one variant after another.
std::vector<SimOptions> matchesOf(const BalanceOptions& o, const std::vector<Variant>& variants) {
  // A plain run's matches get no prepareWorld here, so their worlds stay as the game makes them.
  if (variants.empty()) return matchList(o);
  std::vector<SimOptions> list;
  for (const Variant& v : variants) {
    // One copy of the variant serves all its matches. The closures share ownership because they
    // run after this function has returned, and it is const because several threads may read it at
    // once.
    auto shared = std::make_shared<const Variant>(v);
    // Every variant gets the same list of matches: 3 variants of 10 matches make 30, the second
    // variant's at 10 to 19. playHere cuts the records apart by this order.
    for (SimOptions m : matchList(o)) {
      m.prepareWorld = [shared](engine::World& world) { applyVariant(world, shared); };
      list.push_back(std::move(m));
    }
  }
  return list;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The report of a run: a plain run's files in `dir`, or, for a sweep, each variant's in
// dir/variants/NAME, with variants.csv and run.txt beside them.
// Files of the other kind of report that an earlier run left at the top of the folder: a plain
// report's tables in a sweep's folder, a sweep's comparison in a plain report's. They go, so the
// folder describes one run (and the page is made for this one); what else is there stays.
void removeOtherKind(const fs::path& dir, bool sweep) {
  static const char* const kPlain[] = {"summary.csv", "matches.csv", "levels.csv", "kills.csv"};
  static const char* const kSweep[] = {"variants.csv", "sweep.json"};
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link with one of these names stays. The error
  // code keeps a failed removal from stopping the report.
  for (const char* name :
       sweep ? std::span<const char* const>(kPlain) : std::span<const char* const>(kSweep))
    if (fs::is_regular_file(fs::symlink_status(dir / name, ec))) fs::remove(dir / name, ec);
  // A plain run goes no further, as it has a use for the folder of matches. A link named "matches"
  // is not followed.
  if (!sweep || !fs::is_directory(fs::symlink_status(dir / "matches", ec))) return;
  for (const fs::directory_entry& e : fs::directory_iterator(dir / "matches", ec)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.rfind("seed-", 0) == 0 && e.path().extension() == ".csv")
      fs::remove(e.path(), ec);
  }
  fs::remove(dir / "matches", ec);  // when nothing else is in it
}

// byVariant has one list per variant, in the order of sweep.names(), or a single list for a plain
// run. The note is taken by value and must already hold the run's times.
void writeOutcome(const fs::path& dir, const Sweep& sweep,
                  const std::vector<std::vector<MatchRecord>>& byVariant, RunNote note) {
  removeOtherKind(dir, !sweep.variants.empty());
  if (sweep.variants.empty()) {
    writeReport(dir, buildReport(byVariant.front()));
    writeReportFile(reportPath(dir, "run.txt"), note.text());
    return;
  }
  const std::vector<std::string> names = sweep.names();
  for (size_t v = 0; v < names.size(); ++v) {
    const std::string folder = "variants/" + names[v];
    const fs::path at = reportPath(dir, folder);
    writeReport(at, buildReport(byVariant[v]));
    // Each variant's note is a copy in which the list of variants gives way to its own name. The
    // second of three, named "fast", gets "fast (2 of 3 of a sweep, whose times these are)".
    RunNote own = note;
    own.erase("variants");
    own.set("variant", names[v] + " (" + std::to_string(v + 1) + " of " +
                           std::to_string(names.size()) + " of a sweep, whose times these are)");
    writeReportFile(reportPath(dir, folder + "/run.txt"), own.text());
  }
  writeReportFile(reportPath(dir, "variants.csv"), variantTable(names, byVariant));
  writeReportFile(reportPath(dir, "sweep.json"), sweep.text);
  // Comes last, so the finished note stands at the top only once every other file has been
  // written.
  writeReportFile(reportPath(dir, "run.txt"), note.text());
}

void playHere(const BalanceOptions& o, const Sweep& sweep) {
  // Read before any match starts, so that the run's own threads do not count in it.
  const std::string load = loadAverage();
  // Done before the folder is claimed, so an exception from here leaves the folder untouched.
  checkVariants(sweep.variants, firstMatch(o));
  const fs::path dir = claimReportFolder(o.out);
  RunNote note = startNote(o, std::to_string(o.jobs), load);
  if (!sweep.variants.empty()) note.set("variants", joined(sweep.names()));
  // A first note, still without times: if the run is stopped midway, claimReportFolder knows the
  // folder by its run.txt and accepts it again.
  writeReportFile(reportPath(dir, "run.txt"), note.text());

  const TimedRun t = playTimed(matchesOf(o, sweep.variants), o.jobs);
  std::vector<std::vector<MatchRecord>> byVariant;
  // Cuts the flat list into one slice per variant: 30 records with n = 10 give 0 to 9, 10 to 19
  // and 20 to 29. This holds only while matchList gives exactly o.matches entries.
  const auto n = static_cast<size_t>(o.matches);
  for (size_t at = 0; at < t.records.size(); at += n)
    byVariant.emplace_back(t.records.begin() + static_cast<ptrdiff_t>(at),
                           t.records.begin() + static_cast<ptrdiff_t>(at + n));
  finishNote(note, t.wallSeconds, t.records.size());
  writeOutcome(dir, sweep, byVariant, note);
  std::printf("%s%" PRId64
              " matches of %g s on %d jobs in %.1f s (%.2f matches/s; load average %s "
              "at the start)\n",
              sweep.variants.empty()
                  ? ""
                  : (std::to_string(sweep.variants.size()) + " variants of ").c_str(),
              o.matches, o.seconds, o.jobs, t.wallSeconds, t.perSecond(), load.c_str());
  std::printf("report: %s\n", dir.string().c_str());
}

// Plays the one variant that o.variant names, or the plain game when there is no sweep; the other
// variants are left to other shards.
void playShard(const BalanceOptions& o, const Sweep& sweep) {
  std::vector<Variant> one;
  if (!sweep.variants.empty()) one.push_back(variantNamed(sweep.variants, o.variant));
  checkVariants(one, firstMatch(o));
  const TimedRun t = playTimed(matchesOf(o, one), o.jobs, true);
  // Travels with the records so that a reader can tell which build, variant and length they belong
  // to.
  const RecordsHeader header{engine::gameVersion(), o.variant, o.seconds};
  writeReportFile(fs::absolute(o.records), writeRecords(header, t.records));
}

std::string jobsOnCluster(const BalanceOptions& o) {
  return "cluster " + o.cluster + ", " +
         (o.jobsGiven                         ? std::to_string(o.jobs) + " per shard"
          : o.cluster.rfind("local:", 0) == 0 ? std::string("1 per shard")
                                              : std::string("every core of its worker per shard"));
}

void printPlan(const BalanceOptions& o, const Sweep& sweep) {
  checkVariants(sweep.variants, firstMatch(o));
  const fs::path dir = claimReportFolder(o.out);
  RunNote note = startNote(o, jobsOnCluster(o), loadAverage());
  if (!sweep.variants.empty()) note.set("variants", joined(sweep.names()));
  writeReportFile(reportPath(dir, "run.txt"), note.text());
  // shardJobs puts the cases of jobsOnCluster into numbers: the count given, 1 on a local cluster,
  // 0 for every core of the worker. Change the two together.
  engine::Json plan = {
      {"version", engine::gameVersion()},
      {"out", dir.string()},
      {"matches", o.matches},
      {"seconds", o.seconds},
      {"seedFrom", o.seedFrom},
      {"shardJobs", o.jobsGiven                         ? o.jobs
                    : o.cluster.rfind("local:", 0) == 0 ? 1
                                                        : 0},
      {"cluster", o.cluster},
      {"shardMatches", o.shardMatches},
      {"variants", sweep.names()},
      {"sweep", sweep.variants.empty() ? engine::Json() : engine::Json(sweep.text)},
  };
  std::printf("%s\n", plan.dump().c_str());
}

void mergeShards(const BalanceOptions& o, const Sweep& sweep) {
  const fs::path dir = claimReportFolder(o.out);
  // A plain run is read as one variant with an empty name, which is also how readRecords returns
  // the "-" of a plain shard.
  const std::vector<std::vector<MatchRecord>> byVariant =
      readShards(o.merge, o, sweep.variants.empty() ? std::vector<std::string>{""} : sweep.names());
  RunNote note = startNote(o, jobsOnCluster(o), "unknown");
  if (!sweep.variants.empty()) note.set("variants", joined(sweep.names()));
  // The cluster's own lines: its wall time, the load where it started, its shards.
  double wall = 0;
  // Without a note.txt the merge still goes on, with a wall time of 0.
  if (std::ifstream in(fs::path(o.merge) / "note.txt"); in) {
    for (std::string line; std::getline(in, line);) {
      // Splits at the first ": ", so a value may contain another one: "wall seconds: 12.5" gives
      // the key "wall seconds" and the value "12.5". Lines without it are skipped.
      const size_t colon = line.find(": ");
      if (colon == std::string::npos) continue;
      const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
      // These three keep the values set from this run's own options.
      if (key == "matches" || key == "variants" || key == "variant") continue;
      note.set(key, value);
      if (key == "wall seconds") wall = std::strtod(value.c_str(), nullptr);
    }
  }
  finishNote(note, wall, byVariant.size() * static_cast<size_t>(o.matches));
  writeOutcome(dir, sweep, byVariant, note);
  std::printf("report: %s\n", dir.string().c_str());
}

}  // namespace

// The options come by value because readSweep changes them. With several modes set, records wins
// over plan, and plan over merge.
void runLab(BalanceOptions o) {
  const Sweep sweep = readSweep(o);
  if (!o.records.empty()) return playShard(o, sweep);
  if (o.plan) return printPlan(o, sweep);
  if (!o.merge.empty()) return mergeShards(o, sweep);
  playHere(o, sweep);
}

}  // namespace balance
