// A cluster's shards: match records written as text read back exactly (the report made from
// them is the one made from the matches themselves), damaged records are refused with the file
// and line, and the merge takes exactly the run's matches, giving the plain run's CSV files.
// One job throughout: no thread, so the arm64 suite can run these under qemu-user.
#include "app/balance/match_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/balance/balance_report.h"
#include "app/balance/lab_run.h"
#include "app/balance/match_pool.h"
#include "engine/replay/replay.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Taking only .csv leaves out run.txt, whose notes on jobs and speed differ between a plain and a
// merged run.
std::map<std::string, std::string> csvBelow(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".csv")
      files[fs::relative(e.path(), dir).string()] = readFile(e.path());
  return files;
}

// Changes the first occurrence only. A missing `from` fails the test, since the unchanged text
// would no longer be the damaged input the case is meant to try.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(BalanceShards, RecordsReadBackGiveTheSameReport) {
  std::vector<SimOptions> list(3);
  for (size_t i = 0; i < list.size(); ++i) {
    // Seeds 40, 41 and 42, each for 12 s, the length the header below states.
    list[i].seed = 40 + i;
    list[i].seconds = 12;
  }
  const std::vector<balance::MatchRecord> played = balance::playMatches(list, 1);
  const balance::RecordsHeader header{"arena-test", "fast_uzi", 12};
  const std::string text = balance::writeRecords(header, played);
  balance::RecordsHeader read;
  const std::vector<balance::MatchRecord> back = balance::readRecords(text, "shard", read);
  EXPECT_EQ(read, header);
  EXPECT_TRUE(balance::buildReport(back) == balance::buildReport(played));
  // Writing the read records again must give the same text; this also catches a small loss in a
  // number that the report's rounding would hide.
  EXPECT_EQ(balance::writeRecords(header, back), text);
  size_t kills = 0;
  for (const auto& m : back) kills += m.killLog.size();
  EXPECT_GT(kills, 0u);  // the kill log and its times went through
}

TEST(BalanceShards, DamagedRecordsAreRefusedWithTheLine) {
  balance::MatchRecord m;
  m.seed = 7;
  m.seconds = 10;
  // The time 1.5 is written as the hexadecimal 0x1.8p+0, the text one of the cases below replaces.
  m.killLog = {{1.5, DropsType::ak, 0.25}};
  // Only kind 3 gets a count, so the line of kind 6 is all zeros, as the case that cuts it out
  // expects.
  m.tallies[3].kills = 1;
  m.levels = {{0, 1, 1, 1, 9}};
  const std::string good = balance::writeRecords({"v1", "", 10}, {m});
  // Apart from the empty text, each case damages the good one in a single place. Renaming kind 4
  // to 5 puts 5 right after 3, out of order; "end" carries the number of matches, so "end 2" after
  // one match is a wrong count; and "1,5" shows that a decimal comma is no number.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"", "not a file of match records"},
      {good.substr(0, good.rfind("end")), "cut short (no end line)"},
      {good.substr(0, good.find("variant")), "cut short before \"variant\""},
      {replaced(good, "tally 3 ", "tally 9 "), "line 9: no weapon kind 9"},
      {replaced(good, "tally 6 0 0 0 0\n", ""), "a weapon kind is missing"},
      {replaced(good, "tally 4 ", "tally 5 "), "weapon kinds out of order"},
      {replaced(good, "match 7 ", "kill 7 "), "before the first match"},
      {replaced(good, "kill 0x1.8p+0", "kill 1,5"), "bad number 1,5"},
      {replaced(good, "end 1", "end 2"), "the count differs"},
      {good + "match 8\n", "text after the end"},
      {replaced(good, "end 1", "end 1 2"), "unexpected 2"},
      {replaced(good, "level", "levels"), "unknown line \"levels\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    balance::RecordsHeader header;
    try {
      balance::readRecords(c.text, "shard-3.records", header);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // rfind with position 0 tests for a prefix: the name passed to readRecords must open the
      // message.
      EXPECT_EQ(std::string(e.what()).rfind("shard-3.records: ", 0), 0u) << e.what();
    }
  }
}

TEST(BalanceShards, MergeTakesExactlyTheRunsMatches) {
  const fs::path dir = fs::temp_directory_path() / "arena-shards-test";
  fs::remove_all(dir);
  fs::create_directories(dir / "shards");
  balance::BalanceOptions o;
  // Four matches from the default first seed, 1, so the run's seeds are 1 to 4.
  o.matches = 4;
  o.seconds = 8;
  o.jobs = 1;
  o.out = (dir / "plain").string();
  balance::runLab(o);

  // Two shards of two matches each, played as a worker plays them.
  for (uint64_t from : {1, 3}) {
    // The first shard plays seeds 1 and 2, the second 3 and 4: together the plain run's four, none
    // twice.
    balance::BalanceOptions shard = o;
    shard.seedFrom = from;
    shard.matches = 2;
    shard.jobs = 1;
    // With records set, the run leaves its matches in this file, which the merge later reads.
    shard.records = (dir / "shards" / ("from-" + std::to_string(from) + ".records")).string();
    balance::runLab(shard);
  }
  balance::BalanceOptions merge = o;
  merge.cluster = "local:2";
  merge.merge = (dir / "shards").string();
  merge.out = (dir / "merged").string();
  // The merged note draws on this one: 4 matches over 2.00 wall seconds give the 2.00 per second
  // expected below, and the shards line is carried over as it stands.
  std::ofstream(dir / "shards" / "note.txt") << "wall seconds: 2.00\nshards: 2 of 2 matches\n";
  balance::runLab(merge);
  EXPECT_TRUE(csvBelow(dir / "plain") == csvBelow(dir / "merged"));
  const std::string note = readFile(dir / "merged" / "run.txt");
  EXPECT_NE(note.find("matches per second: 2.00\n"), std::string::npos) << note;
  EXPECT_NE(note.find("jobs: cluster local:2, 1 per shard\n"), std::string::npos) << note;
  EXPECT_NE(note.find("shards: 2 of 2 matches\n"), std::string::npos) << note;

  // Kept before any case damages the file, so each edit starts from the good text.
  const std::string first = readFile(dir / "shards" / "from-1.records");
  const std::string version = std::string("version ") + engine::gameVersion();
  // Each case spoils one shard file or adds one. A copy of the first shard under another name
  // brings seed 1 twice; 0x1p+3 is the run's 8 s and 0x1p+4 is 16 s; seed 9 lies outside 1 to 4.
  const struct {
    const char* file;  // written over with the text
    std::string text;
    const char* message;
  } cases[] = {
      {"from-3.records", "", "not a file of match records"},
      {"again.records", first, "seed 1 comes twice"},
      {"from-1.records", replaced(first, version, "version arena-other"),
       "played by another build of the game (arena-other"},
      {"from-1.records", replaced(first, "seconds 0x1p+3", "seconds 0x1p+4"),
       "matches of another length"},
      {"from-1.records", replaced(first, "variant -", "variant fast"), "a variant the sweep does"},
      {"from-1.records", replaced(first, "match 1 ", "match 9 "), "seed 9 is not one of the run's"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const fs::path file = dir / "shards" / c.file;
    // Empty means the file was not there, as with again.records.
    const std::string before = fs::exists(file) ? readFile(file) : "";
    std::ofstream(file, std::ios::binary) << c.text;
    // The inner catch checks the message and throws the same exception on, so that EXPECT_THROW
    // still sees it; a merge that succeeds fails here too.
    EXPECT_THROW(
        try { balance::runLab(merge); } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
          throw;
        },
        std::runtime_error);
    // Every case must leave the folder as it found it, or the next would meet this one's damage
    // first: an added file is removed, an overwritten one gets its old bytes back.
    if (before.empty())
      fs::remove(file);
    else
      std::ofstream(file, std::ios::binary) << before;
  }
  // Without this shard seeds 3 and 4 have no record, the 2 the message counts.
  fs::remove(dir / "shards" / "from-3.records");
  try {
    balance::runLab(merge);
    ADD_FAILURE() << "merged with a shard missing";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("2 of the run's matches have no record"),
              std::string::npos)
        << e.what();
  }
  fs::remove_all(dir);
}
