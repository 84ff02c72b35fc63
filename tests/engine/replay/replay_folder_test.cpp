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

}  // namespace
