// The CSV report from hand-made match records: the per-weapon arithmetic (rates, shares, the
// time-to-kill figures), the files and their order, and what writing does to the folder.
#include "app/balance/balance_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "app/balance/progress_bar.h"

namespace fs = std::filesystem;

namespace {

// Each kill also counts as one shot and one hit for 8 damage, so hits over shots is 1 and damage
// per hit 8 for every weapon used. All kills happen at 10 s; only the weapon and the time to kill
// vary.
balance::MatchRecord record(uint64_t seed, std::vector<std::pair<DropsType, double>> kills) {
  balance::MatchRecord m;
  m.seed = seed;
  m.seconds = 60;
  m.kills = static_cast<int64_t>(kills.size());
  m.stateHash = 0xabcull;
  for (auto [kind, ttk] : kills) {
    WeaponTally& t = m.tallies[static_cast<size_t>(kind)];
    ++t.shots;
    ++t.hits;
    t.damage += 8;
    ++t.kills;
    m.killLog.push_back({10, kind, ttk});
  }
  // Two samples, at 0 s and 5 s; the second reaches level 2, which becomes the highest level in
  // matches.csv.
  m.levels = {{0, 1, 1, 1, 9}, {5, 2, 2, 1.5, 8}};
  return m;
}

std::map<std::string, std::string> byPath(const std::vector<balance::ReportFile>& files) {
  std::map<std::string, std::string> m;
  for (const auto& f : files) m[f.path] = f.text;
  return m;
}

// The comma belongs to the match, so "1" does not find a row starting with "10,". The first
// matching row wins, and a missing one gives an empty string, which fails the comparison.
std::string row(const std::string& table, const std::string& first) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(first + ",", 0) == 0) return line;
  return "";
}

// Clears what a stopped run left but does not make the folder, so writeReport has to create it.
fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("arena-balance-test-" + name);
  fs::remove_all(dir);
  return dir;
}

}  // namespace

TEST(BalanceReport, WeaponFiguresOverEveryMatch) {
  using enum DropsType;
  // Four pistol kills and one ak kill over two matches, so the pistol's share of all kills is 4 /
  // 5 = 0.8.
  const auto files = balance::buildReport(
      {record(1, {{pistol, 1}, {pistol, 4}, {ak, 0.5}}), record(2, {{pistol, 2}, {pistol, 3}})});
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(f.path);
  // The order counts too: the four tables first, then one file per match in the order of the
  // records.
  EXPECT_EQ(paths,
            (std::vector<std::string>{"summary.csv", "matches.csv", "levels.csv", "kills.csv",
                                      "matches/seed-1.csv", "matches/seed-2.csv"}));
  const auto f = byPath(files);
  const std::string& summary = f.at("summary.csv");
  // Times to kill 1, 2, 3, 4: mean and median 2.5, nearest-rank 90th percentile 4.
  EXPECT_EQ(row(summary, "pistol"), "pistol,4,4,1.0000,32,8.00,4,0.8000,2.500,2.500,4.000");
  // Nothing fired: zeros, not a division by zero.
  EXPECT_EQ(row(summary, "uzi"), "uzi,0,0,0.0000,0,0.00,0,0.0000,0.000,0.000,0.000");
  // Times 0.5, 1, 2, 3, 4: mean 10.5 / 5 = 2.1, median 2, and the nearest rank for 90% is 0.9 * 5
  // = 4.5, rounded up to the fifth, 4.
  EXPECT_EQ(row(summary, "all"), "all,5,5,1.0000,40,8.00,5,1.0000,2.100,2.000,4.000");
  // A match's own file counts that match alone: two of its three kills are the pistol's, 0.6667.
  EXPECT_EQ(row(f.at("matches/seed-1.csv"), "pistol"),
            "pistol,2,2,1.0000,16,8.00,2,0.6667,2.500,2.500,4.000");
  // The hash is padded to 16 hex digits, and three kills in 60 s make 3 per minute.
  EXPECT_EQ(f.at("matches.csv"),
            "seed,seconds,kills,deaths,kills_per_minute,highest_level,state_hash\n"
            "1,60.00,3,3,3.000,2,0000000000000abc\n"
            "2,60.00,2,2,2.000,2,0000000000000abc\n");
  // Rows start with the seed here, so this is the second match's first sample, the one at 0 s.
  EXPECT_EQ(row(f.at("levels.csv"), "2"), "2,0.00,1,1,1.000,9");
  EXPECT_EQ(row(f.at("kills.csv"), "1"), "1,10.00,pistol,1.000");
}

TEST(BalanceReport, WritingReplacesTheLastRunsMatchFilesAndKeepsOthers) {
  const fs::path dir = freshDir("write");
  // Seeds 1 to 3 leave three match files that the next report, with seed 7 alone, must clear away.
  balance::writeReport(dir, balance::buildReport({record(1, {}), record(2, {}), record(3, {})}));
  std::ofstream(dir / "matches" / "notes.txt") << "mine";
  balance::writeReport(dir, balance::buildReport({record(7, {})}));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "matches"))
    names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "seed-7.csv"}));
  fs::remove_all(dir);

  // A folder that cannot be made: the error names it.
  const fs::path blocked = freshDir("blocked");
  // A plain file stands where the report's parent folder would be, so creating the folder has to
  // fail.
  std::ofstream(blocked.string()) << "a file where the folder would go";
  try {
    balance::writeReport(blocked / "report", balance::buildReport({record(1, {})}));
    ADD_FAILURE() << "wrote below a file";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
  }
  fs::remove(blocked);
}

// Links inside the report folder would carry the files, or the removal of old match files,
// outside it: the report is refused before anything is written, and what lies outside stays.
TEST(BalanceReport, LinksInsideTheFolderAreRefusedAndWhatTheyPointAtStays) {
  struct Case {
    const char* link;  // inside the report folder
    bool toFolder;     // the link names a folder (else a file)
  };
  // The run note is written beside the report, through the same check.
  const auto write = [](const fs::path& dir, const std::string& link) {
    // buildReport has no run.txt, so this case asks reportPath for the path itself; its exception
    // comes before the stream is opened.
    if (link == "run.txt")
      std::ofstream(balance::reportPath(dir, link)) << "note";
    else
      balance::writeReport(dir, balance::buildReport({record(1, {})}));
  };
  for (const Case& k :
       {Case{"matches", true}, Case{"summary.csv", false}, Case{"run.txt", false}}) {
    const fs::path dir = freshDir("links"), outside = freshDir("outside");
    fs::create_directories(dir / "matches");
    fs::create_directories(outside);
    // Named like an old match file: if the clean-up followed the "matches" link, this one would be
    // deleted.
    std::ofstream(outside / "seed-9.csv") << "kept";
    std::ofstream(outside / "file.csv") << "kept";
    if (k.toFolder) {
      // The folder is still empty, so a plain remove is enough to free its name for the link.
      fs::remove(dir / k.link);
      fs::create_directory_symlink(outside, dir / k.link);
    } else {
      fs::create_symlink(outside / "file.csv", dir / k.link);
    }
    try {
      write(dir, k.link);
      ADD_FAILURE() << k.link << ": written through a link";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("symbolic link"), std::string::npos) << e.what();
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(outside))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"file.csv", "seed-9.csv"})) << k.link;
    // The names alone would not show a file overwritten through the link, so its content is read
    // as well.
    std::ifstream in(outside / "file.csv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept") << k.link;
    // remove_all deletes a link itself and does not follow it, so the outside folder needs its own
    // removal.
    fs::remove_all(dir);
    fs::remove_all(outside);
  }
}

TEST(BalanceProgress, BarOnATerminalLinesAtTenthsElsewhere) {
  // With nothing done there is no pace to estimate from, so no remaining time is shown.
  EXPECT_EQ(balance::ProgressBar::line(0, 4, 0),
            "[..............................] 0/4 matches  0 s");
  // A quarter of 30 cells is 7.5, drawn as 7. One match took 3 s, so the three left need about 9
  // s.
  EXPECT_EQ(balance::ProgressBar::line(1, 4, 3),
            "[#######.......................] 1/4 matches  3 s, about 9 s to go");
  EXPECT_EQ(balance::ProgressBar::line(4, 4, 12),
            "[##############################] 4/4 matches  12 s");
  std::FILE* plain = std::tmpfile();
  ASSERT_NE(plain, nullptr);
  {
    // The false picks the plain output for a stream that is not a terminal: 25 updates and
    // finish() together must leave ten lines, not 25.
    balance::ProgressBar bar(plain, 25, false);
    for (size_t done = 1; done <= 25; ++done) bar.update(done);
    bar.finish();
  }
  // The stream was last written to, so it must be repositioned before it can be read.
  std::rewind(plain);
  int lines = 0;
  for (int c; (c = std::fgetc(plain)) != EOF;) lines += c == '\n';
  std::fclose(plain);
  EXPECT_EQ(lines, 10);
}
