// The replays folder keeps the latest few of each kind; a replay of a run that stopped on an
// error is kept apart from the rotation; files that are not replays are never touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/replay/replay_folder.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

std::set<std::string> names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST(ReplayFolder, KeepsTheLatestFiveOfEachKind) {
  const fs::path dir = fs::temp_directory_path() / ("arena-replays-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const system_clock::time_point t0 = system_clock::from_time_t(1'800'000'000);
  std::vector<std::string> runs;
  for (int i = 0; i < 8; ++i) {
    // Two runs in the same millisecond get names of their own.
    const std::string path = engine::newReplayPath(dir.string(), t0 + std::chrono::seconds(i / 2));
    std::ofstream(path) << i;
    runs.push_back(fs::path(path).filename().string());
  }
  EXPECT_EQ(runs[0], "replay-20270115-080000-000.replay");
  EXPECT_EQ(runs[1], "replay-20270115-080000-000-2.replay");
  const std::string error = engine::markStoppedOnError((dir / runs[0]).string());
  EXPECT_EQ(fs::path(error).filename(), "replay-20270115-080000-000-error.replay");
  std::ofstream(dir / "settings.json") << "{}";
  std::ofstream(dir / "notes.replay") << "mine";

  engine::keepLatestReplays(dir.string());
  std::set<std::string> want = {"replay-20270115-080000-000-error.replay", "settings.json",
                                "notes.replay"};
  for (int i = 3; i < 8; ++i) want.insert(runs[static_cast<size_t>(i)]);
  EXPECT_EQ(names(dir), want);
  fs::remove_all(dir);
}

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The clock set back: this run's file is named older than the five kept ones.
TEST(ReplayFolder, TheRunsOwnFileStaysWhenItSortsOldest) {
  const fs::path dir = freshDir("arena-replays-own");
  std::set<std::string> later;
  for (int day = 1; day <= 5; ++day)
    for (const char* mark : {"", "-error"}) {
      const std::string name =
          "replay-2099010" + std::to_string(day) + "-000000-000" + mark + ".replay";
      std::ofstream(dir / name) << day;
      later.insert(name);
    }
  const std::string own =
      engine::newReplayPath(dir.string(), system_clock::from_time_t(1'800'000'000));
  std::ofstream(own) << "recording";
  engine::keepLatestReplays(dir.string(), 5, own);
  EXPECT_TRUE(fs::exists(own));
  EXPECT_EQ(names(dir).size(), 10u);  // this run's and the four latest normal ones, five errors
  EXPECT_FALSE(fs::exists(dir / "replay-20990101-000000-000.replay"));

  const std::string marked = engine::markStoppedOnError(own);
  engine::keepLatestReplays(dir.string(), 5, marked);
  EXPECT_TRUE(fs::exists(marked));
  EXPECT_FALSE(fs::exists(dir / "replay-20990101-000000-000-error.replay"));
  fs::remove_all(dir);
}

// Only the names the folder makes are replays; runs in one millisecond go by their number.
TEST(ReplayFolder, NamesItDidNotMakeAreNeitherRemovedNorCounted) {
  const fs::path dir = freshDir("arena-replays-names");
  const std::vector<std::string> theirs = {"replay-mine.replay",
                                           "replay-1.replay",
                                           "replay-20270115-080000-000 (copy).replay",
                                           "replay-20270115-080000-000-x.replay",
                                           "replay-20270115-080000-000-02.replay",
                                           "replay-2027011-080000-000.replay",
                                           "replay-.replay",
                                           "replay-error.replay"};
  for (const std::string& name : theirs) std::ofstream(dir / name) << "theirs";
  std::vector<std::string> runs;
  const system_clock::time_point t0 = system_clock::from_time_t(1'800'000'000);
  for (int i = 0; i < 12; ++i) {
    runs.push_back(engine::newReplayPath(dir.string(), t0));
    std::ofstream(runs.back()) << i;
  }
  EXPECT_EQ(fs::path(runs[11]).filename(), "replay-20270115-080000-000-12.replay");
  engine::keepLatestReplays(dir.string(), 5);
  std::set<std::string> want(theirs.begin(), theirs.end());
  for (size_t i = 7; i < 12; ++i) want.insert(fs::path(runs[i]).filename().string());
  EXPECT_EQ(names(dir), want);
  fs::remove_all(dir);
}

// Marking a run must never replace an older error replay of the same millisecond.
TEST(ReplayFolder, ANewNameIsFreeInItsErrorFormToo) {
  const fs::path dir = freshDir("arena-replays-free");
  const system_clock::time_point t0 = system_clock::from_time_t(1'800'000'000);
  std::ofstream(dir / "replay-20270115-080000-000.replay") << "first";
  std::ofstream(dir / "replay-20270115-080000-000-2-error.replay") << "kept";
  const std::string path = engine::newReplayPath(dir.string(), t0);
  EXPECT_EQ(fs::path(path).filename(), "replay-20270115-080000-000-3.replay");
  std::ofstream(path) << "third";
  engine::markStoppedOnError(path);
  std::ifstream kept(dir / "replay-20270115-080000-000-2-error.replay");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
  fs::remove_all(dir);
}

}  // namespace
