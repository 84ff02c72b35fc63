/*
 * Turns match records into CSV text in memory, then puts that text on disk. buildReport reduces
 * each record to weapon rows through rowsOf, adds them to running totals and has weaponTable
 * format both the per-match files and the summary. Nothing there touches the disk, so two results
 * can be compared directly. writeReport takes the finished files, clears old match files and
 * passes each path through reportPath before the first new file is written.
 */
#include "app/balance/balance_report.h"

#include "app/balance/report_folder.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace balance {

namespace {

// Text in the C locale's number format: the same bytes on every machine.
void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats into a stack buffer first and formats again straight into the string when the text is
// longer. The second pass needs its own va_list, since the first vsnprintf uses up args.
void appendf(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  char buf[256];
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  // n leaves out the terminating zero, so 255 characters still fit the buffer and 256 take the
  // second pass.
  if (n >= 0 && static_cast<size_t>(n) < sizeof buf) {
    out.append(buf, static_cast<size_t>(n));
  } else if (n > 0) {
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + at, static_cast<size_t>(n) + 1, format, again);
    out.resize(at + static_cast<size_t>(n));
  }
  va_end(again);
}

const char* kindName(size_t k) { return engine::EnumNames<DropsType>::names[k]; }

// One weapon row: the tallies of one kind (or of all) and the times to kill of its kills.
struct WeaponRow {
  WeaponTally tally;
  std::vector<double> timesToKill;

  void add(const WeaponTally& t) {
    tally.shots += t.shots;
    tally.hits += t.hits;
    tally.damage += t.damage;
    tally.kills += t.kills;
  }
};

// A kind that was never fired has zero shots; its rates print as 0 rather than nan.
double ratio(int64_t a, int64_t b) { return b > 0 ? static_cast<double>(a) / b : 0; }

// Sorted samples: the median, and the 90th percentile by nearest rank.
double median(const std::vector<double>& s) {
  if (s.empty()) return 0;
  const size_t n = s.size();
  // Five samples give s[2]; four give the mean of s[1] and s[2].
  return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}
double percentile90(const std::vector<double>& s) {
  if (s.empty()) return 0;
  // Ranks count from 1: 15 samples give ceil(13.5) = 14, so s[13]; five give ceil(4.5) = 5, the
  // largest.
  const auto rank = static_cast<size_t>(std::ceil(0.9 * static_cast<double>(s.size())));
  return s[std::max<size_t>(rank, 1) - 1];
}
double mean(const std::vector<double>& s) {
  double sum = 0;
  for (double v : s) sum += v;
  return s.empty() ? 0 : sum / static_cast<double>(s.size());
}

constexpr const char* kWeaponHeader =
    "weapon,shots,hits,hit_rate,damage,damage_per_shot,kills,kill_share,ttk_mean_s,ttk_median_s,"
    "ttk_p90_s\n";

// Rows for the weapon kinds, then "all".
std::string weaponTable(std::vector<WeaponRow> rows) {
  // The totals must be complete before the first line is formatted, because each kill_share
  // divides by all.tally.kills.
  WeaponRow all;
  for (WeaponRow& r : rows) {
    all.add(r.tally);
    all.timesToKill.insert(all.timesToKill.end(), r.timesToKill.begin(), r.timesToKill.end());
  }
  std::string out = kWeaponHeader;
  const auto line = [&](const char* name, WeaponRow& r) {
    // median and percentile90 need sorted input; sorting in place is fine as rows is this
    // function's own copy.
    std::sort(r.timesToKill.begin(), r.timesToKill.end());
    const WeaponTally& t = r.tally;
    appendf(out,
            "%s,%" PRId64 ",%" PRId64 ",%.4f,%" PRId64 ",%.2f,%" PRId64 ",%.4f,%.3f,%.3f,%.3f\n",
            name, t.shots, t.hits, ratio(t.hits, t.shots), t.damage, ratio(t.damage, t.shots),
            t.kills, ratio(t.kills, all.tally.kills), mean(r.timesToKill), median(r.timesToKill),
            percentile90(r.timesToKill));
  };
  for (size_t k = 0; k < rows.size(); ++k) line(kindName(k), rows[k]);
  line("all", all);
  return out;
}

std::vector<WeaponRow> rowsOf(const MatchRecord& m) {
  std::vector<WeaponRow> rows(MatchStats::kKinds);
  for (size_t k = 0; k < rows.size(); ++k) rows[k].add(m.tallies[k]);
  // The kind serves as an index, so it must lie below kKinds and follow the order of the tallies.
  for (const KillRecord& kill : m.killLog)
    rows[static_cast<size_t>(kill.kind)].timesToKill.push_back(kill.timeToKill);
  return rows;
}

std::string seedFile(uint64_t seed) {
  std::string name;
  appendf(name, "matches/seed-%" PRIu64 ".csv", seed);
  return name;
}

}  // namespace

std::vector<ReportFile> buildReport(const std::vector<MatchRecord>& matches) {
  std::vector<WeaponRow> total(MatchStats::kKinds);
  std::string perMatch = "seed,seconds,kills,deaths,kills_per_minute,highest_level,state_hash\n";
  std::string levels = "seed,time_s,highest_level,top_level_alive,mean_level_alive,alive\n";
  std::string kills = "seed,time_s,weapon,ttk_s\n";
  std::vector<ReportFile> files;
  for (const MatchRecord& m : matches) {
    std::vector<WeaponRow> rows = rowsOf(m);
    for (size_t k = 0; k < rows.size(); ++k) {
      // Added to the totals before weaponTable takes rows by move, which leaves them empty.
      total[k].add(rows[k].tally);
      total[k].timesToKill.insert(total[k].timesToKill.end(), rows[k].timesToKill.begin(),
                                  rows[k].timesToKill.end());
    }
    files.push_back({seedFile(m.seed), weaponTable(std::move(rows))});
    const int32_t highest = m.levels.empty() ? 0 : m.levels.back().highest;
    appendf(perMatch, "%" PRIu64 ",%.2f,%" PRId64 ",%" PRId64 ",%.3f,%d,%016" PRIx64 "\n", m.seed,
            m.seconds, m.kills, m.deaths(), m.killsPerMinute(), highest, m.stateHash);
    for (const LevelSample& s : m.levels)
      appendf(levels, "%" PRIu64 ",%.2f,%d,%d,%.3f,%d\n", m.seed, s.time, s.highest, s.topAlive,
              s.meanAlive, s.alive);
    for (const KillRecord& k : m.killLog)
      appendf(kills, "%" PRIu64 ",%.2f,%s,%.3f\n", m.seed, k.time,
              kindName(static_cast<size_t>(k.kind)), k.timeToKill);
  }
  // Put in front, so that summary.csv comes first and the match files follow in record order.
  files.insert(files.begin(), {{"summary.csv", weaponTable(std::move(total))},
                               {"matches.csv", std::move(perMatch)},
                               {"levels.csv", std::move(levels)},
                               {"kills.csv", std::move(kills)}});
  return files;
}

std::filesystem::path reportPath(const std::filesystem::path& dir, const std::string& relative) {
  namespace fs = std::filesystem;
  fs::path path = dir;
  // Every step below dir is tested, so a linked folder is caught as well as a linked file. dir
  // itself is not tested, and a part that does not exist yet passes.
  for (const fs::path& part : fs::path(relative)) {
    path /= part;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec)))
      throw std::runtime_error(path.string() +
                               " is a symbolic link: the report writes only inside its folder");
  }
  return path;
}

void writeReport(const std::filesystem::path& dir, const std::vector<ReportFile>& files) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A link in the folder would carry the files (and the removals below) outside it.
  reportPath(dir, "matches");
  fs::create_directories(dir / "matches", ec);
  if (ec)
    throw std::runtime_error("cannot make " + (dir / "matches").string() + ": " + ec.message());
  // Only the per-match files this program names are removed: whatever else is there stays.
  for (const fs::directory_entry& e : fs::directory_iterator(dir / "matches", ec)) {
    const std::string name = e.path().filename().string();
    // The name must both start and end right: seed-7.csv goes, while seed-7.txt or notes.csv
    // stays.
    if (e.is_regular_file() && name.rfind("seed-", 0) == 0 && e.path().extension() == ".csv")
      fs::remove(e.path(), ec);
  }
  // A separate loop, so that a link at the last path is found before the first file is written.
  for (const ReportFile& f : files) reportPath(dir, f.path);
  for (const ReportFile& f : files) writeReportFile(dir / fs::path(f.path), f.text);
}

}  // namespace balance
