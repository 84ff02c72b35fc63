// The report folder is checked before the first match (new, empty, or the lab's own; never the
// root, a file, a device or a link to nothing), and a report file that cannot be written whole
// (a full disk) leaves the one that was there and names itself.
#include "app/balance/report_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("arena-report-folder-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(BalanceReportFolder, OnlyANewEmptyOrLabFolderIsTaken) {
  const fs::path dir = freshDir("claim");
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "lab");
  std::ofstream(dir / "lab" / "run.txt") << "matches: 3\nseconds per match: 9\n";
  std::ofstream(dir / "lab" / "summary.csv") << "weapon\n";
  fs::create_directories(dir / "other");
  std::ofstream(dir / "other" / "notes.txt") << "mine";
  fs::create_directories(dir / "fake");
  std::ofstream(dir / "fake" / "run.txt") << "my run\n";
  std::ofstream(dir / "file") << "x";
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  fs::create_directory_symlink(dir / "lab", dir / "to-lab");

  const struct {
    std::string out;
    const char* refused;  // null: taken
  } cases[] = {
      {(dir / "empty").string(), nullptr},
      {(dir / "lab").string(), nullptr},
      {(dir / "to-lab").string(), nullptr},
      {(dir / "new" / "deeper").string(), nullptr},
      {"/", "is the root folder"},
      {(dir / "other").string(), "holds files that are not a report of the balancing lab"},
      {(dir / "fake").string(), "holds files that are not a report of the balancing lab"},
      {(dir / "file").string(), "is not a folder"},
      {"/dev/null", "is not a folder"},
      {(dir / "dangling").string(), "is a symbolic link to nothing"},
      {(dir / "dangling" / "sub").string(), "dangling is a symbolic link to nothing"},
      {(dir / "file" / "sub").string(), "file is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    try {
      const fs::path taken = balance::claimReportFolder(c.out);
      EXPECT_EQ(c.refused, nullptr) << "taken";
      EXPECT_TRUE(fs::is_directory(taken));
      EXPECT_EQ(taken, fs::canonical(taken));
    } catch (const std::runtime_error& e) {
      ASSERT_NE(c.refused, nullptr) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_EQ(readFile(dir / "other" / "notes.txt"), "mine");
  fs::remove_all(dir);
}

// A file size limit stands in for a full disk: the write fails part way, as it would there.
TEST(BalanceReportFolder, AFailedWriteLeavesTheOldFileAndNamesTheNewOne) {
  const fs::path dir = freshDir("full");
  const fs::path file = dir / "summary.csv";
  balance::writeReportFile(file, "old report\n");
  std::ofstream(dir / ".summary.csv.tmp") << "left by a stopped run";

  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  try {
    balance::writeReportFile(file, std::string(10000, 'x'));
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(error.rfind("cannot write " + file.string() + ": ", 0), 0u) << error;
  EXPECT_EQ(readFile(file), "old report\n");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"summary.csv"});  // no temporary file stays

  // A link where the temporary file goes is removed, never written through.
  std::ofstream(dir / "elsewhere") << "kept";
  fs::create_symlink(dir / "elsewhere", dir / ".summary.csv.tmp");
  balance::writeReportFile(file, "new report\n");
  EXPECT_EQ(readFile(file), "new report\n");
  EXPECT_EQ(readFile(dir / "elsewhere"), "kept");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / ".summary.csv.tmp")));
  fs::remove_all(dir);
}
