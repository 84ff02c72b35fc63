// Whole-match cases, run as driver scenario files (tests/scenarios/combat) in-process.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario_run.h"

namespace {

using driver::Json;

// The result points into roster, so the caller must keep that Json alive while using it. The match
// is exact: "Bot" does not find "Bot[1]", and a path held by no entry gives null.
const Json* entryOf(const Json& roster, const std::string& botPath) {
  for (const Json& e : roster)
    if (e.at("bot") == botPath) return &e;
  return nullptr;
}

const char* kDeathDrop = "死亡掉落医疗包";

}  // namespace

TEST(MatchScenario, TwoLethalHitsInOneFrameKillOnce) {
  ScenarioRun r = runScenarioFile("combat/dies_once.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  const Json after = r.value("GM.bts", 1);
  const Json* victim = entryOf(after, "Bot");
  const Json* first = entryOf(after, "Bot[1]");
  const Json* second = entryOf(after, "Bot[2]");
  // Stops the test here if a path was not found, since the checks below dereference all three
  // pointers.
  ASSERT_TRUE(victim && first && second);
  EXPECT_EQ(first->at("scores"), 1);
  EXPECT_EQ(second->at("scores"), 0);
  // Summed over the whole roster, so a second credit for the same death shows up whichever slot
  // received it.
  int total = 0;
  for (const Json& e : after) total += e.at("scores").get<int>();
  EXPECT_EQ(total, 1);

  const Json messages = r.value(Json{{"children", "Canvas/FloatStats"}});
  ASSERT_EQ(messages.size(), 1u);
  const std::string text = messages[0].at("components")[0].at("text");
  EXPECT_EQ(text, first->at("name").get<std::string>() + " 击败 " +
                      victim->at("name").get<std::string>());

  // A death handled twice would leave a second pack, so the exact count matters here.
  const Json drops = r.value(Json{{"tag", "drops"}});
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].at("path"), kDeathDrop);
}

TEST(MatchScenario, BotsFightLevelAndLeaveHealthPacks) {
  ScenarioRun r = runScenarioFile("combat/bots_match.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  int kills = 0;
  for (const Json& e : r.value("GM.bts")) kills += e.at("scores").get<int>();
  EXPECT_GE(kills, 20) << "two minutes of nine bots";

  int highest = 0;
  for (const Json& o : r.value(Json{{"tag", "Player"}}))
    for (const Json& c : o.at("components"))
      if (c.at("kind") == "BotController") highest = std::max(highest, c.at("level").get<int>());
  EXPECT_GE(highest, 3);

  int deaths = 0;
  // rfind with position 0 can only match at the start of the line, and each match adds 1.
  for (const Json& line : r.value("log"))
    deaths += line.get<std::string>().rfind("机器人销毁产生HP : 死亡掉落医疗包 : (", 0) == 0;
  // Integer division: 21 kills require at least 10 logged packs.
  EXPECT_GE(deaths, kills / 2);
  // Packs of the last ten seconds still lie about; the older ones have expired.
  const Json drops = r.value(Json{{"tag", "drops"}});
  EXPECT_GE(drops.size(), 1u);
  EXPECT_LT(static_cast<int>(drops.size()), deaths);
  for (const Json& d : drops) {
    // Compared by prefix because objects sharing a name can carry an index, as "Bot[1]" does.
    EXPECT_EQ(d.at("path").get<std::string>().rfind(kDeathDrop, 0), 0u);
    EXPECT_EQ(d.at("components")[0].at("dropType"), "health");
  }
}
