#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/store.h"
#include "support/stopped_write.h"

using engine::Store;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
struct TempFolder {
  std::string path;
  TempFolder() {
    std::string pattern = ::testing::TempDir() + "store_XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    path = made;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

std::optional<std::string> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A store whose log lines the test can read.
struct LoggedStore {
  std::vector<std::string> lines;
  Store store{[this](const std::string& line) { lines.push_back(line); }};
  explicit LoggedStore(const std::string& dir) { store.open(dir); }
};

using Values = std::map<std::string, Store::Value>;

}  // namespace

TEST(Store, ValuesSurviveReopenByteForByte) {
  TempFolder dir;
  const Values expected = {
      {"money", INT32_MAX},
      {"low", INT32_MIN},
      {"zero", 0},
      {"name", std::string("Нагибатор_Вася")},
      {"empty", std::string()},
      {"tricky \"key\"\\", std::string("line\nbreak\ttab \"quoted\" \\ end")},
      {std::string("nul\0inside", 10), std::string("a\0b", 3)},
      {"emoji", std::string("\xF0\x9F\x98\x80")},
  };
  {
    Store s;
    s.open(dir.path);
    for (const auto& [key, value] : expected) {
      if (const auto* i = std::get_if<int32_t>(&value)) {
        s.setInt(key, *i);
      } else {
        s.setString(key, std::get<std::string>(value));
      }
    }
  }
  LoggedStore again(dir.path);
  EXPECT_EQ(again.store.values(), expected);
  EXPECT_TRUE(again.lines.empty());
  EXPECT_EQ(again.store.getString("name"), "Нагибатор_Вася");
  // The UTF-8 text is kept as bytes in the file, not escaped.
  EXPECT_NE(readBytes(dir.file("settings.json"))->find("Нагибатор_Вася"), std::string::npos);
}

TEST(Store, AbsentKeysAndOtherTypesReadAsTheFallback) {
  Store memoryOnly;  // never opened: works, writes nowhere
  EXPECT_FALSE(memoryOnly.hasKey("money"));
  EXPECT_EQ(memoryOnly.getInt("money"), 0);
  EXPECT_EQ(memoryOnly.getInt("money", 42), 42);
  EXPECT_EQ(memoryOnly.getString("name"), "");
  EXPECT_EQ(memoryOnly.getString("name", "anon"), "anon");
  memoryOnly.setInt("money", 5);
  memoryOnly.setString("name", "");
  EXPECT_TRUE(memoryOnly.hasKey("name"));  // an empty text still exists
  EXPECT_EQ(memoryOnly.getString("money", "x"), "x");
  EXPECT_EQ(memoryOnly.getInt("name", 9), 9);
  EXPECT_EQ(memoryOnly.folder(), "");
}

TEST(Store, OverwritingAKeyChangesItsTypeOnDiskToo) {
  TempFolder dir;
  {
    Store s;
    s.open(dir.path);
    s.setInt("k", 5);
    s.setString("k", "five");
  }
  {
    Store s;
    s.open(dir.path);
    EXPECT_EQ(s.getString("k"), "five");
    EXPECT_EQ(s.getInt("k", -1), -1);
    s.setInt("k", 6);
  }
  Store s;
  s.open(dir.path);
  EXPECT_EQ(s.values(), (Values{{"k", 6}}));
}

TEST(Store, InvalidUtf8IsReplacedAndStaysReadable) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\xFF"
       "b",
       "a" + fffd + "b"},
      {"end\xC3", "end" + fffd},                        // cut sequence
      {"\xE0\x80\x80", fffd + fffd + fffd},             // overlong
      {"\xED\xA0\x80", fffd + fffd + fffd},             // surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
      {"\xE2\x82x", fffd + "x"},                        // one maximal subpart, one mark
      {"ok \xE2\x82\xAC", "ok \xE2\x82\xAC"},           // valid stays as is
  };
  TempFolder dir;
  {
    Store s;
    s.open(dir.path);
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NO_THROW(s.setString("v" + std::to_string(i), cases[i].first));
      EXPECT_EQ(s.getString("v" + std::to_string(i)), cases[i].second);
    }
    EXPECT_NO_THROW(s.setInt("bad\xFFkey", 3));
    EXPECT_EQ(s.getInt("bad\xFFkey"), 3);
  }
  LoggedStore again(dir.path);
  EXPECT_TRUE(again.lines.empty());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(again.store.getString("v" + std::to_string(i)), cases[i].second) << i;
  }
  EXPECT_EQ(again.store.getInt("bad" + fffd + "key"), 3);
}

TEST(Store, BackupHoldsTheStateBeforeTheLastWrite) {
  TempFolder dir;
  {
    Store s;
    s.open(dir.path);
    s.setInt("n", 1);
    s.setInt("n", 2);
  }
  const std::string current = *readBytes(dir.file("settings.json"));
  writeBytes(dir.file("settings.json"), current.substr(0, current.size() / 2));
  LoggedStore s(dir.path);
  EXPECT_EQ(s.store.getInt("n"), 1);
  EXPECT_FALSE(s.lines.empty());
}

// Damaged files on open: which state loads, what is logged, and what is kept aside.
TEST(Store, DamagedFilesFallBackAndAreKeptAside) {
  const std::string goodBackup = R"({"money": 1500, "name": "Вася"})";
  const Values backupValues = {{"money", 1500}, {"name", std::string("Вася")}};
  const std::string goodMain = R"({"money": 2500, "name": "Петя", "bg": 2})";
  const std::string truncated = goodMain.substr(0, goodMain.size() / 2);
  const std::string garbage("\x89PNG\r\n\x1a\n\0\xff\xfe garbage {\"", 22);
  const std::string badUtf8 = "{\"name\": \"\xC3\"}";
  struct Case {
    const char* name;
    std::optional<std::string> main, backup;
    bool loadsBackup, logs, mainAside, backupAside;
  };
  const std::vector<Case> cases = {
      {"truncated main", truncated, goodBackup, true, true, true, false},
      {"garbage main", garbage, goodBackup, true, true, true, false},
      {"empty main", std::string(), goodBackup, true, true, true, false},
      {"array main", std::string("[1, 2]"), goodBackup, true, true, true, false},
      {"integer beyond 32 bits", std::string(R"({"money": 4294967296})"), goodBackup, true, true,
       true, false},
      {"fraction", std::string(R"({"money": 1.5})"), goodBackup, true, true, true, false},
      {"nested value", std::string(R"({"money": {"a": 1}})"), goodBackup, true, true, true, false},
      {"invalid UTF-8 in file", badUtf8, goodBackup, true, true, true, false},
      {"repeated key", std::string(R"({"money": 1, "money": 2000})"), goodBackup, true, true, true,
       false},
      {"trailing NUL bytes", goodMain + std::string(3, '\0'), goodBackup, true, true, true, false},
      {"text after the object", goodMain + " {}", goodBackup, true, true, true, false},
      {"main missing", std::nullopt, goodBackup, true, true, false, false},
      {"both damaged", garbage, truncated, false, true, true, true},
      {"empty main, no backup", std::string(), std::nullopt, false, true, true, false},
      {"nothing there", std::nullopt, std::nullopt, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string main = dir.file("settings.json"), backup = dir.file("settings.json.bak");
    if (c.main) writeBytes(main, *c.main);
    if (c.backup) writeBytes(backup, *c.backup);

    LoggedStore s(dir.path);
    EXPECT_EQ(s.store.values(), c.loadsBackup ? backupValues : Values{});
    EXPECT_EQ(!s.lines.empty(), c.logs);
    // Opening alone touches nothing.
    EXPECT_EQ(readBytes(main), c.main);
    EXPECT_EQ(readBytes(backup), c.backup);

    s.store.setInt("after", 1);
    EXPECT_EQ(readBytes(main + ".damaged"), c.mainAside ? c.main : std::nullopt);
    EXPECT_EQ(readBytes(backup + ".damaged"), c.backupAside ? c.backup : std::nullopt);
    if (c.loadsBackup) {
      EXPECT_EQ(readBytes(backup), c.backup);  // still the last good state
    }

    LoggedStore reopened(dir.path);
    Values expected = c.loadsBackup ? backupValues : Values{};
    expected["after"] = 1;
    EXPECT_EQ(reopened.store.values(), expected);
    EXPECT_TRUE(reopened.lines.empty());
  }
}

TEST(Store, RepeatedDamageNeverReplacesAnEarlierDamagedCopy) {
  TempFolder dir;
  const std::string main = dir.file("settings.json");
  for (const std::string junk : {"first junk", "second junk"}) {
    writeBytes(main, junk);
    ::unlink((main + ".bak").c_str());
    Store s;
    s.open(dir.path);
    s.setInt("x", 1);
  }
  EXPECT_EQ(readBytes(main + ".damaged"), "first junk");
  EXPECT_EQ(readBytes(main + ".damaged.1"), "second junk");
}

// With a thousand numbered copies already there, the next goes after them.
TEST(Store, DamagedCopiesBeyondAThousandStillReplaceNone) {
  TempFolder dir;
  const std::string main = dir.file("settings.json");
  writeBytes(main + ".damaged", "copy 0");
  for (int i = 1; i < 1000; ++i) writeBytes(main + ".damaged." + std::to_string(i), "copy");
  writeBytes(main + ".damaged.999", "copy 999");
  writeBytes(main, "new junk");
  Store s;
  s.open(dir.path);
  s.setInt("x", 1);
  EXPECT_EQ(readBytes(main + ".damaged"), "copy 0");
  EXPECT_EQ(readBytes(main + ".damaged.999"), "copy 999");
  EXPECT_EQ(readBytes(main + ".damaged.1000"), "new junk");
}

// A key read as the other type gives the fallback and says so, naming the key.
TEST(Store, ReadingTheOtherTypeIsLogged) {
  TempFolder dir;
  writeBytes(dir.file("settings.json"), R"({"money": "1200", "name": 7})");
  LoggedStore s(dir.path);
  ASSERT_TRUE(s.lines.empty());
  EXPECT_EQ(s.store.getInt("money", 5), 5);
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_EQ(s.lines[0], "store: \"money\" holds a text, not an integer; reading 5");
  EXPECT_EQ(s.store.getString("name", "x"), "x");
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[1], "store: \"name\" holds an integer, not a text; reading the default");
  // Absent keys and keys of the asked type read quietly.
  s.store.setInt("money", 3);
  EXPECT_EQ(s.store.getInt("money"), 3);
  EXPECT_EQ(s.store.getInt("absent"), 0);
  EXPECT_EQ(s.lines.size(), 2u);
}

TEST(Store, UnwritableFolderIsLoggedAndValuesStayInMemory) {
  TempFolder dir;
  const std::string notAFolder = dir.file("plain");
  writeBytes(notAFolder, "x");
  LoggedStore s(notAFolder);
  EXPECT_FALSE(s.lines.empty());
  s.lines.clear();
  EXPECT_NO_THROW(s.store.setInt("money", 7));
  EXPECT_EQ(s.store.getInt("money"), 7);
  EXPECT_FALSE(s.lines.empty());
  EXPECT_EQ(readBytes(notAFolder), "x");
}

// What a phone does when the app goes to the background: a write that did not reach the disk
// is written again; after one that did, nothing is written (the backup keeps the state before).
TEST(Store, FlushWritesAgainOnlyWhatDidNotReachTheDisk) {
  TempFolder dir;
  Store s;
  s.open(dir.path);
  s.setInt("money", 1);
  s.setInt("money", 2);
  const auto backup = readBytes(dir.file("settings.json.bak"));
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(readBytes(dir.file("settings.json.bak")), backup);

  // A folder where the temporary file goes makes the next write fail.
  fs::create_directory(dir.file("settings.json.tmp"));
  s.setInt("money", 3);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(Store().getInt("money"), 0);
  fs::remove(dir.file("settings.json.tmp"));
  EXPECT_TRUE(s.flush());
  Store reopened;
  reopened.open(dir.path);
  EXPECT_EQ(reopened.getInt("money"), 3);
  EXPECT_TRUE(Store().flush());  // in memory only: nothing to write
}

namespace {

// The writer's sequence: step 2k-1 stores "n" = k, step 2k stores "check" = 7k. Returns how many
// steps a state holds, or -1 for a state that is not one of the sequence.
int stepsIn(const Store& s, const std::string& pad) {
  if (s.getString("pad") != pad) return -1;
  const bool hasN = s.hasKey("n"), hasCheck = s.hasKey("check");
  const size_t keys = 1 + hasN + hasCheck;
  if (s.values().size() != keys) return -1;
  const int64_t n = s.getInt("n", -1), check = s.getInt("check", -1);
  if (!hasN && !hasCheck) return 0;
  if (hasN && !hasCheck) return n == 1 ? 1 : -1;
  if (!hasN || n < 1) return -1;
  if (check == 7 * n) return static_cast<int>(2 * n);
  if (check == 7 * (n - 1)) return static_cast<int>(2 * n - 1);
  return -1;
}

[[noreturn]] void runWriter(const std::string& dir, const std::string& pad, int ackFd) {
  Store s;
  s.open(dir);
  int steps = stepsIn(s, pad);
  if (steps < 0) _exit(3);
  const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < stop) {
    ++steps;
    if (steps % 2 == 1) {
      s.setInt("n", (steps + 1) / 2);
    } else {
      s.setInt("check", steps / 2 * 7);
    }
    // The write has returned, so it must be on disk now.
    if (write(ackFd, &steps, sizeof steps) != sizeof steps) _exit(4);
  }
  _exit(0);
}

}  // namespace

// A writer killed at a random moment leaves the state of its last returned write, or of the
// one it was in the middle of; never a torn or missing file.
TEST(Store, KilledWriterLeavesTheLastReturnedState) {
  TempFolder dir;
  // A large text makes each write long enough for kills to land inside it.
  const std::string pad(64 * 1024, 'p');
  {
    Store s;
    s.open(dir.path);
    s.setString("pad", pad);
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int steps = 0, killedMidWrite = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      runWriter(dir.path, pad, pipeFds[1]);
    }
    close(pipeFds[1]);
    int acked = steps, ack = 0;
    // On a slow machine a fixed delay may never let a write finish: every fourth round waits
    // for one write first, so the sequence always moves on.
    if (round % 4 == 3 && read(pipeFds[0], &ack, sizeof ack) == sizeof ack) acked = ack;
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
    while (read(pipeFds[0], &ack, sizeof ack) == sizeof ack) acked = ack;
    close(pipeFds[0]);
    std::error_code ec;
    killedMidWrite += fs::remove(dir.file("settings.json.tmp"), ec);

    LoggedStore s(dir.path);
    const int found = stepsIn(s.store, pad);
    ASSERT_GE(found, acked);
    ASSERT_LE(found, acked + 1);
    ASSERT_TRUE(s.lines.empty()) << s.lines.front();
    steps = found;
  }
  EXPECT_GT(steps, 0);
  RecordProperty("steps", steps);
  RecordProperty("killedMidWrite", killedMidWrite);
}

// What stands in place of settings.json: anything but a regular file within the bound is damaged,
// read without waiting, and moved aside by the first write; the backup loads meanwhile.
TEST(Store, OnlyARegularFileWithinTheBoundIsRead) {
  const std::string goodBackup = R"({"money": 1500})";
  struct Case {
    const char* name;
    std::function<void(const std::string& main)> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [](const std::string& main) { ASSERT_EQ(::mkfifo(main.c_str(), 0644), 0); },
       "not a regular file"},
      {"a folder", [](const std::string& main) { fs::create_directory(main); },
       "not a regular file"},
      {"a link to /dev/zero",
       [](const std::string& main) { fs::create_symlink("/dev/zero", main); },
       "not a regular file"},
      {"one byte over the bound",
       [](const std::string& main) {
         writeBytes(main, "{}");
         fs::resize_file(main, engine::kMaxSettingsFileBytes + 1);
       },
       "16777217 bytes, over the 16 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string main = dir.file("settings.json");
    c.make(main);
    writeBytes(main + ".bak", goodBackup);
    LoggedStore s(dir.path);
    EXPECT_EQ(s.store.values(), (Values{{"money", 1500}}));
    ASSERT_FALSE(s.lines.empty());
    EXPECT_NE(s.lines[0].find(c.reason), std::string::npos) << s.lines[0];
    s.store.setInt("after", 1);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main)));
    EXPECT_TRUE(fs::exists(fs::symlink_status(main + ".damaged")));
    EXPECT_EQ(reopen(dir.path).values, (Values{{"money", 1500}, {"after", 1}}));
  }
}

// The writer never makes a file the reader refuses: a file of exactly the bound is written and
// read back; one byte more is refused with a log line and the file stays as it was.
TEST(Store, AWriteOverTheBoundIsRefusedAndTheFileKept) {
  TempFolder dir;
  LoggedStore s(dir.path);
  s.store.setInt("money", 8000);
  const size_t frame = engine::encodeSettings({{"money", 8000}, {"pad", std::string()}}).size();
  const std::string fits(engine::kMaxSettingsFileBytes - frame, 'p');
  s.store.setString("pad", fits);
  EXPECT_TRUE(s.lines.empty());
  EXPECT_EQ(fs::file_size(dir.file("settings.json")), engine::kMaxSettingsFileBytes);
  const std::string atTheBound = *readBytes(dir.file("settings.json"));
  EXPECT_EQ(reopen(dir.path).values.at("pad"), Store::Value(fits));

  s.store.setString("pad", fits + "p");
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_NE(s.lines[0].find("over the 16 MiB"), std::string::npos) << s.lines[0];
  EXPECT_EQ(s.store.getString("pad"), fits + "p") << "the value stays in memory";
  EXPECT_EQ(readBytes(dir.file("settings.json")), atTheBound);
}

// Whatever someone left under the temporary file's name is not written through: the write
// makes a file of its own, and a link there never becomes settings.json.
TEST(Store, TheTemporaryFileNeverFollowsALink) {
  struct Case {
    const char* name;
    std::function<void(const std::string& temp, const std::string& outside)> make;
  };
  const std::vector<Case> cases = {
      {"a link to another file",
       [](const std::string& temp, const std::string& outside) {
         writeBytes(outside, "not yours");
         fs::create_symlink(outside, temp);
       }},
      {"a dangling link", [](const std::string& temp,
                             const std::string& outside) { fs::create_symlink(outside, temp); }},
      {"a stale file of a stopped write",
       [](const std::string& temp, const std::string&) {
         writeBytes(temp, std::string(100000, 'x'));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir, elsewhere;
    const std::string main = dir.file("settings.json"), outside = elsewhere.file("victim");
    c.make(main + ".tmp", outside);
    const std::optional<std::string> outsideBefore = readBytes(outside);
    LoggedStore s(dir.path);
    s.store.setInt("money", 7000);
    EXPECT_TRUE(s.lines.empty()) << s.lines.front();
    EXPECT_EQ(readBytes(outside), outsideBefore);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(main + ".tmp")));
    EXPECT_EQ(reopen(dir.path).values, (Values{{"money", 7000}}));
  }
}

// Inside a batch every change reads back at once, the file keeps the state before it until
// the outermost batch ends, and then all of it goes in one write.
TEST(StoreBatch, ChangesReadAtOnceAndReachTheFileTogetherAtTheOutermostEnd) {
  TempFolder dir;
  Store s;
  s.open(dir.path);
  s.setInt("money", 8000);
  int steps = 0;
  s.setStepHook([&steps] { ++steps; });
  s.setInt("money", 8000);  // a write with a backup to keep, as the batch's will be
  const int oneWrite = steps;
  steps = 0;
  {
    Store::Batch outer(s);
    s.setInt("money", 7000);
    {
      Store::Batch inner(s);
      s.setInt("boughtSmiles3", 1);
      s.setString("name", "Keep");
    }
    EXPECT_EQ(s.getInt("money"), 7000);
    EXPECT_EQ(s.getInt("boughtSmiles3"), 1);
    EXPECT_EQ(reopen(dir.path).values, (Values{{"money", 8000}}));
    EXPECT_EQ(steps, 0);
  }
  EXPECT_EQ(steps, oneWrite);
  const Values after = {{"money", 7000}, {"boughtSmiles3", 1}, {"name", std::string("Keep")}};
  EXPECT_EQ(reopen(dir.path).values, after);

  steps = 0;
  { Store::Batch nothingChanged(s); }
  EXPECT_EQ(steps, 0);

  // An operation cut short by an exception leaves the file as it was before it.
  try {
    Store::Batch batch(s);
    s.setInt("money", 6000);
    throw std::runtime_error("cut short");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(s.getInt("money"), 6000);
  EXPECT_EQ(reopen(dir.path).values, after);
  s.setInt("bg", 2);  // the next write carries everything in memory
  EXPECT_EQ(reopen(dir.path).values.at("money"), Store::Value(6000));
}

// A batch stopped at each step of its write in turn (a process killed there) leaves the state
// before the batch or the one after it, from a clean folder, one with a stale temporary file,
// and one whose settings.json is damaged.
TEST(StoreBatch, AStopAtAnyStepLeavesTheStateBeforeOrAfter) {
  const std::string start = R"({"money": 8000, "name": "Keep"})";
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    bool damaged;
  };
  const std::vector<Case> cases = {
      {"clean", {{"settings.json", start}}, false},
      {"stale temporary file", {{"settings.json", start}, {"settings.json.tmp", "{\"mon"}}, false},
      {"damaged file, good backup",
       {{"settings.json", "{\"mon"}, {"settings.json.bak", start}},
       true},
  };
  const Values before = {{"money", 8000}, {"name", std::string("Keep")}};
  const Values after = {{"money", 7000}, {"name", std::string("Keep")}, {"boughtSmiles3", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    for (const auto& [name, bytes] : c.files) writeBytes(dir.file(name), bytes);
    const FolderSnapshot snapshot(dir.path);
    Store s;
    s.open(dir.path);
    ASSERT_EQ(s.values(), before);
    int step = 1, stoppedBefore = 0;
    for (;; ++step) {
      SCOPED_TRACE("stopped at step " + std::to_string(step));
      snapshot.restore();
      const bool stopped = stoppedAtStep(s, step, [&s] {
        Store::Batch batch(s);
        s.setInt("money", 7000);
        s.setInt("boughtSmiles3", 1);
      });
      const Reopened found = reopen(dir.path);
      if (!stopped) {
        EXPECT_EQ(found.values, after);
        break;
      }
      ASSERT_TRUE(found.values == before || found.values == after);
      stoppedBefore += found.values == before;
      // What a stop leaves besides is at most a stale temporary file, which is never read.
      if (!c.damaged) {
        EXPECT_EQ(found.log, "");
      }
    }
    EXPECT_GE(stoppedBefore, 2) << "the stops landed before the file was replaced";
  }
}
