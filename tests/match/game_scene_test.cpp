// The Game scene itself, through the scenario driver: tests/scenarios/match/bot_match.jsonl.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scenario_run.h"

namespace {
using driver::Json;

using Scenario = ScenarioRun;

// getline adds no empty element for a final newline, so a ten-row board that ends in one gives 10
// lines, not 11.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Returns the first match, or null if there is none. The pointer leads into the roster passed in,
// which must outlive it.
const Json* entryNamed(const Json& roster, const std::string& name) {
  for (const Json& e : roster)
    if (e.at("name") == name) return &e;
  return nullptr;
}

// The scenario runs once for the whole suite. The tests only read its recorded results through the
// const accessor, so they do not depend on each other's order.
class BotMatch : public testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = new Scenario(runScenarioFile("match/bot_match.jsonl")); }
  static void TearDownTestSuite() { delete s_; }
  static const Scenario& s() { return *s_; }
  static inline Scenario* s_ = nullptr;
};

// Each key is recorded several times, and the index given to value() picks the reading. The two
// keys count separately: board reading 1 belongs with roster reading 2, after the refill.
const Json kBoard = "GM.liderBoardTxt.text";
const Json kRoster = "GM.bts";
}  // namespace

TEST_F(BotMatch, RunsToTheEnd) { EXPECT_EQ(s().status, 0) << s().err; }

TEST_F(BotMatch, StartFillsNineBotSlotsAndListsTen) {
  const Json roster = s().value(kRoster, 0);
  ASSERT_EQ(roster.size(), 10u);
  int bots = 0;
  for (const Json& e : roster) {
    if (e.at("isPlayer")) {
      EXPECT_TRUE(e.at("bot").is_null());
      continue;
    }
    // A filled slot adds 1. The player's entry was skipped above, so ten entries give 9.
    bots += e.at("bot").is_string();
    EXPECT_NE(e.at("name"), "");
  }
  EXPECT_EQ(bots, 9);
  const std::string board = s().value(kBoard, 0);
  EXPECT_EQ(lines(board).size(), 10u);
  EXPECT_EQ(lines(board)[0], "1.  0");  // the player's vacant entry comes first in the scene
  EXPECT_EQ(board.back(), '\n');
}

TEST_F(BotMatch, AKillIsCreditedShownAndTheSlotRefilledWithItsNameAndScore) {
  const Json before = s().value(kRoster, 0);
  // The scenario kills "Bot" (entry 1) with a shot of "Bot[1]" (entry 2).
  const std::string victim = before[1].at("name");
  const std::string killer = before[2].at("name");
  // From here on entries are looked up by name, since sorting the board moves them to other
  // positions.
  const Json after = s().value(kRoster, 1);
  ASSERT_NE(entryNamed(after, killer), nullptr);
  EXPECT_EQ(entryNamed(after, killer)->at("scores"), 1);
  // The emptied slot keeps its name, which is how the same slot is found again once refilled.
  EXPECT_TRUE(entryNamed(after, victim)->at("bot").is_null());
  EXPECT_EQ(s().value("Canvas/FloatStats/KillInfo:Text.text"), killer + " 击败 " + victim);

  const Json refilled = s().value(kRoster, 2);
  const Json* slot = entryNamed(refilled, victim);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->at("bot").is_string()) << "refilled within a second";
  EXPECT_EQ(slot->at("scores"), 0);
  EXPECT_EQ(refilled[0].at("name"), killer);  // the board sorted the only kill to the top
  EXPECT_EQ(lines(s().value(kBoard, 1))[0], "1. " + killer + " 1");
}

TEST_F(BotMatch, PauseHoldsGameTime) {
  const Json t = s().value("time");
  EXPECT_EQ(t.at("timeScale"), 0);
  // Real time runs on while game time stands still, so the gap between the two bounds is the
  // pause.
  EXPECT_LT(t.at("time").get<double>(), 1.2);
  EXPECT_GT(t.at("realtime").get<double>(), 6.0);
}

TEST_F(BotMatch, AMinuteLaterTheBotsHaveFought) {
  const std::vector<std::string> board = lines(s().value(kBoard, 2));
  ASSERT_EQ(board.size(), 10u);
  int total = 0;
  // The score is whatever follows the last space, so searching from the right also copes with
  // names that contain spaces.
  for (const std::string& l : board) total += std::stoi(l.substr(l.rfind(' ') + 1));
  EXPECT_GT(total, 5);
}
