// variants.csv from hand-made matches: the values and differences against the first variant,
// and whether a difference is beyond the seed-to-seed spread (a change every seed shares is;
// one that comes and goes between seeds and evens out is not).
#include "app/balance/variant_table.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Seeds 1..20; `uzi(seed)` uzi kills of 2 s each beside two pistol kills of 1 s.
std::vector<balance::MatchRecord> matches(int (*uzi)(uint64_t), double uziTtk) {
  std::vector<balance::MatchRecord> list;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    balance::MatchRecord& m = list.emplace_back();
    m.seed = seed;
    m.seconds = 60;
    m.killLog = {{5, DropsType::pistol, 1}, {9, DropsType::pistol, 1}};
    for (int k = 0; k < uzi(seed); ++k) m.killLog.push_back({12, DropsType::uzi, uziTtk});
    m.kills = static_cast<int64_t>(m.killLog.size());
  }
  return list;
}

std::string row(const std::string& table, const std::string& first) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(first + ",", 0) == 0) return line;
  return "";
}

}  // namespace

TEST(BalanceVariants, DifferencesAgainstTheFirstAndTheSpread) {
  const auto one = [](uint64_t) { return 1; };
  const auto two = [](uint64_t) { return 2; };
  const auto zeroOrTwo = [](uint64_t seed) { return seed % 2 ? 0 : 2; };
  const std::string table = balance::variantTable(
      {"baseline", "more_uzi", "noisy"}, {matches(one, 2), matches(two, 1), matches(zeroOrTwo, 2)});
  EXPECT_EQ(table.substr(0, table.find('\n')),
            "variant,measure,weapon,value,diff,diff_low,diff_high,beyond_spread");
  EXPECT_EQ(row(table, "baseline,kills,uzi"), "baseline,kills,uzi,20,,,,");
  EXPECT_EQ(row(table, "baseline,kill_share,uzi"), "baseline,kill_share,uzi,0.3333,,,,");
  // One more uzi kill in every seed: no resampling of the seeds can hide it.
  EXPECT_EQ(row(table, "more_uzi,kills,uzi"), "more_uzi,kills,uzi,40,20,20,20,yes");
  EXPECT_EQ(row(table, "more_uzi,kill_share,uzi"),
            "more_uzi,kill_share,uzi,0.5000,0.1667,0.1667,0.1667,yes");
  EXPECT_EQ(row(table, "more_uzi,ttk_mean_s,uzi"),
            "more_uzi,ttk_mean_s,uzi,1.000,-1.000,-1.000,-1.000,yes");
  EXPECT_EQ(row(table, "more_uzi,kills,pistol"), "more_uzi,kills,pistol,40,0,0,0,no");
  EXPECT_EQ(row(table, "more_uzi,kills_per_minute,all"),
            "more_uzi,kills_per_minute,all,4.000,1.000,1.000,1.000,yes");
  // The same uzi kills in all, but 0 or 2 a seed: the interval reaches both sides of 0.
  const std::string noisy = row(table, "noisy,kills,uzi");
  EXPECT_EQ(noisy.rfind("noisy,kills,uzi,20,0,-", 0), 0u) << noisy;
  EXPECT_TRUE(noisy.ends_with(",no")) << noisy;
  // A weapon no one used: zeros, not a division by zero.
  EXPECT_EQ(row(table, "more_uzi,ttk_mean_s,ak"),
            "more_uzi,ttk_mean_s,ak,0.000,0.000,0.000,0.000,no");

  EXPECT_THROW(balance::variantTable({"a", "b"}, {matches(one, 1), {}}), std::invalid_argument);
}
