// arena-balance's options: values land, the defaults hold, and every bad option or value is
// refused with status 2 and a message naming the option.
#include "app/balance/balance_options.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Parsed {
  std::optional<int> status;
  balance::BalanceOptions options;
  std::string err;
};

Parsed parse(std::vector<const char*> args) {
  Parsed p;
  p.options.out = "default/dir";
  args.insert(args.begin(), "arena-balance");
  std::ostringstream out, err;
  p.status =
      balance::parseBalanceOptions(static_cast<int>(args.size()), args.data(), p.options, out, err);
  p.err = err.str();
  return p;
}

TEST(BalanceOptions, ValuesAndDefaults) {
  const Parsed d = parse({});
  EXPECT_FALSE(d.status.has_value()) << d.err;
  EXPECT_EQ(d.options.matches, 20);
  EXPECT_EQ(d.options.seconds, 120);
  EXPECT_EQ(d.options.seedFrom, 1u);
  EXPECT_EQ(d.options.jobs, balance::coreCount());
  EXPECT_EQ(d.options.out, "default/dir");
  EXPECT_FALSE(d.options.bench);

  // One job per processor the process may use, not per processor of the machine: under
  // `taskset -c 0` the default is one job.
  cpu_set_t all, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  CPU_ZERO(&one);
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all)) {
      CPU_SET(c, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const Parsed pinned = parse({});
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(pinned.options.jobs, 1);

  const Parsed p = parse({"--matches", "200", "--seconds", "300", "--jobs", "3", "--seed-from",
                          "18446744073709551416", "--out", "x/y", "--bench"});
  EXPECT_FALSE(p.status.has_value()) << p.err;
  EXPECT_EQ(p.options.matches, 200);
  EXPECT_EQ(p.options.seconds, 300);
  EXPECT_EQ(p.options.jobs, 3);
  EXPECT_EQ(p.options.seedFrom, 18446744073709551416ull);  // the last seed is 2^64-1
  EXPECT_EQ(p.options.out, "x/y");
  EXPECT_TRUE(p.options.bench);

  const Parsed c = parse(
      {"--cluster", "tls://10.0.0.5:8786", "--plan", "--shard-matches", "5", "--sweep", "s.json"});
  EXPECT_FALSE(c.status.has_value()) << c.err;
  EXPECT_EQ(c.options.cluster, "tls://10.0.0.5:8786");
  EXPECT_TRUE(c.options.plan);
  EXPECT_EQ(c.options.shardMatches, 5);
  EXPECT_EQ(c.options.sweep, "s.json");
  EXPECT_FALSE(c.options.jobsGiven);
  const Parsed shard = parse({"--records", "r", "--sweep", "s.json", "--variant", "fast"});
  EXPECT_FALSE(shard.status.has_value()) << shard.err;
  EXPECT_EQ(shard.options.variant, "fast");
}

TEST(BalanceOptions, BadOnesAreRefusedByName) {
  const std::vector<std::vector<const char*>> cases = {
      {"--matches", "0"},
      {"--matches", "100001"},
      {"--matches", "ten"},
      {"--seconds", "0"},
      {"--seconds", "86401"},
      {"--seconds", "nan"},
      {"--jobs", "0"},
      {"--jobs", "1025"},
      {"--seed-from", "-1"},
      {"--seed-from", "1e3"},
      {"--out", ""},
      {"--jobs"},
      {"--frobnicate"},
      // 100000 days of game time would not fit in memory.
      {"--matches", "100000", "--seconds", "86400"},
      // The last seed, 2^64-1 + 1, does not exist.
      {"--seed-from", "18446744073709551615", "--matches", "2"},
      {"--cluster", "local:0"},
      {"--cluster", "local:x"},
      {"--cluster", "tcp://host"},
      {"--cluster", "tcp://:8786"},
      {"--cluster", "tcp://host:65536"},
      {"--cluster", "udp://host:8786"},
      // A cluster runs through scripts/balance; these go only with one.
      {"--cluster", "local:3"},
      {"--plan"},
      {"--merge", "shards"},
      {"--shard-matches", "5"},
      {"--shard-matches", "0", "--cluster", "local:3", "--plan"},
      {"--records", "r", "--cluster", "local:3", "--plan"},
      {"--records", "r", "--sweep", "s.json"},
      {"--variant", "a", "--records", "r"},
      {"--bench", "--sweep", "s.json"},
      {"--sweep", ""},
  };
  for (const auto& args : cases) {
    const Parsed p = parse(args);
    EXPECT_EQ(p.status, 2) << args[0];
    EXPECT_NE(p.err.find(args[0]), std::string::npos) << p.err;
  }
}

}  // namespace
