// Matches played side by side: the same seeds give the same CSV files byte for byte whatever
// the number of threads, each match ends in the state arena-sim gives for its seed, and a match
// that fails is reported rather than lost. These tests start threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/balance/balance_report.h"
#include "app/balance/match_pool.h"

namespace fs = std::filesystem;

namespace {

std::vector<SimOptions> seeds(uint64_t from, size_t n, double seconds) {
  std::vector<SimOptions> list(n);
  for (size_t i = 0; i < n; ++i) {
    list[i].seed = from + i;
    list[i].seconds = seconds;
  }
  return list;
}

std::map<std::string, std::string> filesBelow(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), dir).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

}  // namespace

TEST(BalanceThreads, SameSeedsSameFilesAtOneAndThreeJobs) {
  const std::vector<SimOptions> list = seeds(5, 4, 12);
  const auto one = balance::playMatches(list, 1);
  size_t calls = 0, last = 0;
  balance::PoolTimes times;
  const auto three = balance::playMatches(
      list, 3,
      [&](size_t done) {
        ++calls;
        last = done;
      },
      &times);
  EXPECT_EQ(calls, 4u);
  EXPECT_EQ(last, 4u);
  // What the bench reads: every match's own processor time in its place, and each thread's
  // wait at the end, none before the last thread's end.
  ASSERT_EQ(times.matchUsage.size(), 4u);
  for (const balance::ThreadUsage& u : times.matchUsage) EXPECT_GT(u.seconds(), 0);
  ASSERT_EQ(times.idleAtEnd.size(), 3u);
  EXPECT_EQ(*std::min_element(times.idleAtEnd.begin(), times.idleAtEnd.end()), 0);
  for (double idle : times.idleAtEnd) EXPECT_GE(idle, 0);

  const fs::path a = fs::temp_directory_path() / "arena-balance-jobs-1";
  const fs::path b = fs::temp_directory_path() / "arena-balance-jobs-3";
  fs::remove_all(a);
  fs::remove_all(b);
  balance::writeReport(a, balance::buildReport(one));
  balance::writeReport(b, balance::buildReport(three));
  const auto filesA = filesBelow(a), filesB = filesBelow(b);
  EXPECT_EQ(filesA.size(), 8u);  // four tables and four matches
  EXPECT_TRUE(filesA == filesB) << "the CSV files differ between one and three jobs";
  fs::remove_all(a);
  fs::remove_all(b);

  // The records follow the seeds, and the matches are real ones: shots, hits and kills, every
  // gun's projectile hitting at most once.
  int64_t shots = 0, kills = 0;
  for (size_t i = 0; i < three.size(); ++i) {
    EXPECT_EQ(three[i].seed, 5 + i);
    for (size_t k = 0; k < MatchStats::kKinds; ++k) {
      const WeaponTally& t = three[i].tallies[k];
      if (isGun(static_cast<DropsType>(k))) {
        EXPECT_LE(t.hits, t.shots);
      }
      shots += t.shots;
    }
    kills += three[i].deaths();
    EXPECT_EQ(three[i].levels.front().time, 0);
    // Samples every 5 s, then one at the end.
    ASSERT_EQ(three[i].levels.size(), 4u);
    EXPECT_EQ(three[i].levels[2].time, 10);
    EXPECT_NEAR(three[i].levels.back().time, 12, 0.021);
  }
  EXPECT_GT(shots, 0);
  EXPECT_GT(kills, 0);

  // Sampling the levels only reads: the match ends where arena-sim's match of that seed ends.
  Simulator sim(list[0]);
  EXPECT_EQ(sim.run().stateHash, one[0].stateHash);
}

TEST(BalanceThreads, AFailingMatchIsReported) {
  std::vector<SimOptions> list = seeds(1, 4, 1);
  list[2].scene = "NoSuchScene";
  EXPECT_THROW(balance::playMatches(list, 2), std::exception);
}
