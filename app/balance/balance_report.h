// The balancing lab's CSV files, made from the matches' records alone (never from timings), so
// the same seeds give the same bytes however many threads played them:
//   summary.csv          per weapon kind over every match (and a row "all")
//   matches.csv          per match: kills, kills per minute, highest level, state hash
//   levels.csv           per match the level curve, one row per sample
//   kills.csv            every kill: when, by which weapon kind, its time to kill
//   matches/seed-N.csv   per weapon kind for the match of seed N (the columns of summary.csv)
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/balance/balance_match.h"

namespace balance {

struct ReportFile {
  std::string path;  // relative to the report folder, '/' between folders
  std::string text;
  bool operator==(const ReportFile&) const = default;
};

// Records in seed order.
std::vector<ReportFile> buildReport(const std::vector<MatchRecord>& matches);

// Writes the files below `dir` (made when missing), each through a temporary file
// (writeReportFile). Per-match files of an earlier run that this one does not write again are
// removed first, so the folder describes one run. Throws std::runtime_error naming the file
// that could not be written, or, before anything is written, a symbolic link on the way to one
// (the old match files, links or not, go as above).
void writeReport(const std::filesystem::path& dir, const std::vector<ReportFile>& files);

// `dir` / `relative`, refused (std::runtime_error) when it or a folder on the way below `dir`
// is a symbolic link: whatever the report writes stays inside `dir`.
std::filesystem::path reportPath(const std::filesystem::path& dir, const std::string& relative);

}  // namespace balance
