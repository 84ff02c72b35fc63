/*
 * Checks a Simulator in two ways: after load() alone, by counting the slots in the world's GM, and
 * after a full run(), by taking apart the text that formatResult makes of the result.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/simulator.h"
#include "match/gm.h"

TEST(Simulator, RosterOptionSetsTheLengthWithOneVacantPlayerSlot) {
  for (int n : {1, 3, 25}) {
    SimOptions o;
    o.seconds = 1;
    o.roster = n;
    Simulator sim(o);
    sim.load();
    GM& gm = (*GM::Inst(sim.world()));
    ASSERT_EQ(gm.bts.size(), static_cast<size_t>(n));
    int players = 0, bots = 0;
    // Every slot counts by its own flags: a roster of 25 must give 1 player and 24 bots, a roster
    // of 1 no bot at all.
    for (const Bots& b : gm.bts) {
      players += b.isPlayer;
      bots += b.bot ? 1 : 0;
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(bots, n - 1);
  }
}

TEST(Simulator, SummaryHasTheLeaderboardAndOneFigurePerLine) {
  SimOptions o;
  o.seconds = 2;
  Simulator sim(o);
  const SimResult r = sim.run();
  EXPECT_NEAR(r.simulatedSeconds, 2.0, 0.021);
  const std::string text = formatResult(r);
  ASSERT_EQ(text.compare(0, r.leaderboard.size(), r.leaderboard), 0);
  std::istringstream lines(text.substr(r.leaderboard.size()));
  std::vector<std::string> keys;
  // Keeps what stands before the first colon; a line without one is kept whole and would fail the
  // comparison.
  for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find(':')));
  EXPECT_EQ(keys, (std::vector<std::string>{"kills per minute", "kills by pistol", "kills by uzi",
                                            "kills by galil", "kills by ak", "kills by rg",
                                            "kills by flash", "kills by grenade", "highest level",
                                            "real time ratio", "state hash"}));
  EXPECT_NE(text.find("state hash: "), std::string::npos);
  // 12 is the length of "state hash: ". The 17 characters left also prove that nothing follows the
  // hash line.
  EXPECT_EQ(text.substr(text.rfind("state hash: ") + 12).size(), 17u);  // 16 hex and "\n"
}
