#include <gtest/gtest.h>

#include <limits>

#include "combat/player_controller.h"
#include "engine/core/store.h"
#include "match/gm.h"
#include "match_fixture.h"

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
}  // namespace

TEST(Reward, EqualsAHundredPerKillPlusOnePer600KillSecondsOverTheWholeDefinedRange) {
  // The largest product is 119 * 39999 = 4759881, far inside int32_t, so the plain expression can
  // serve as the reference. The division truncates: 3 kills over 90 s give 300 + 270 / 600 = 300.
  for (int32_t s = 0; s < 120; ++s)
    for (int32_t t = 0; t < 40000; ++t)
      ASSERT_EQ(GM::Reward(s, t), 100 * s + t * s / 600) << s << " kills, " << t << " s";
}

TEST(Reward, ExamplesAndOverflowClamp) {
  struct Case {
    int32_t kills, seconds, reward;
  };
  // 21474837 is the smallest kill count whose kills part alone passes the limit, 2147483700
  // against 2147483647. Negative kills clamp at the other end, and -3 kills over 90 s stay at -300
  // because -270 / 600 truncates to 0.
  for (const Case& c :
       {Case{0, 39999, 0}, Case{3, 90, 300}, Case{1, 600, 101}, Case{5, 1200, 510},
        Case{kMax, 0, kMax}, Case{kMax, kMax, kMax}, Case{21474837, 0, kMax},
        Case{1000000, kMax, kMax}, Case{kMin, 1, kMin}, Case{kMin, kMax, kMin}, Case{-3, 90, -300}})
    EXPECT_EQ(GM::Reward(c.kills, c.seconds), c.reward) << c.kills << " kills, " << c.seconds;
}

TEST(Lose, ShowsResultsPaysAndClearsTheLife) {
  struct Case {
    int32_t kills, seconds, money, reward;
  };
  // In the last row the full reward is 11900 + 4759881 / 600 = 19833, but the balance has room for
  // only 100, so the reward column holds 100.
  for (const Case& c : {Case{3, 90, 1000, 300}, Case{0, 5000, 40, 0}, Case{5, 1200, 0, 510},
                        Case{119, 39999, kMax - 100, kMax - (kMax - 100)}}) {
    MatchFixture m;
    m.start();
    GM& gm = m.gm();
    gm.setMoney(c.money);
    gm.currScore = c.kills;
    gm.currTime = c.seconds;
    // Ammunition and weapon start non-zero so that the zeros checked after Lose prove it cleared
    // them.
    gm.startAmmo = 60;
    m.world.store().setInt("currWeapon", 3);
    gm.Lose();
    EXPECT_TRUE(gm.LosePnl->activeSelf());
    EXPECT_EQ(gm.fragBonus->text, "手雷奖励: " + std::to_string(c.kills));
    EXPECT_EQ(gm.timeBonus->text, "时间奖励: " + std::to_string(c.seconds));
    // The panel shows the whole reward even when the balance is clamped, so the label is compared
    // with GM::Reward and not with c.reward.
    const int32_t shown = GM::Reward(c.kills, c.seconds);
    EXPECT_EQ(gm.moneyBonus->text, "金钱奖励: " + std::to_string(shown));
    EXPECT_EQ(gm.Money(), c.money + c.reward);
    EXPECT_EQ(m.world.store().getInt("money"), gm.Money());
    EXPECT_EQ(gm.currScore, 0);
    EXPECT_EQ(gm.currTime, 0);
    EXPECT_EQ(gm.startAmmo, 0);
    EXPECT_EQ(m.world.store().getInt("currWeapon"), 0);
  }
}

TEST(Lose, ASecondRunForTheSameDeathPaysNothingMore) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  gm.currScore = 3;
  gm.currTime = 90;
  gm.Lose();
  // The first call paid 300 and zeroed kills and time, so this one works out Reward(0, 0) = 0 and
  // overwrites the label. The death counter advances on both calls.
  gm.Lose();
  EXPECT_EQ(gm.Money(), 300);
  EXPECT_EQ(gm.moneyBonus->text, "金钱奖励: 0");
  EXPECT_EQ(gm.loseAdsCounter, 2);
}

TEST(Lose, EveryThirdDeathOfAVisitAsksForAnInterstitial) {
  using Arg = engine::Operation::ArgType;
  MatchFixture m;
  m.start();
  addStandIn(m.world, "KivAdsShow", {{"ShowNow", Arg::None}});
  addStandIn(m.world, "KivAnalytics", {{"pSetEventStr", Arg::Text}});
  std::vector<size_t> showsAfter;
  for (int death = 1; death <= 7; ++death) {
    m.gm().Lose();
    showsAfter.push_back(m.journal().startingWith("KivAdsShow.ShowNow").size());
  }
  // Running totals after each death: they step up at deaths 3 and 6 and stay level in between.
  EXPECT_EQ(showsAfter, (std::vector<size_t>{0, 0, 1, 1, 1, 2, 2}));
  EXPECT_EQ(m.journal().startingWith("KivAnalytics.pSetEventStr"),
            std::vector<std::string>(7, "KivAnalytics.pSetEventStr:Lose Game"));

  // A new visit of the match scene counts from 0 again.
  m.world.loadSceneNow("Match");
  m.start();
  addStandIn(m.world, "KivAdsShow", {{"ShowNow", Arg::None}});
  // The two requests of the first visit are still in the journal and would break the emptiness
  // check below.
  m.journal().clear();
  m.gm().Lose();
  m.gm().Lose();
  EXPECT_TRUE(m.journal().startingWith("KivAdsShow.ShowNow").empty());
  m.gm().Lose();
  EXPECT_EQ(m.journal().startingWith("KivAdsShow.ShowNow").size(), 1u);
}

TEST(Lose, WithoutPacerOrAnalyticsTheDeathStillCounts) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  gm.currScore = 1;
  gm.currTime = 600;
  // The first pass pays 100 + 600 / 600 = 101 and the other two pay 0. The third pass is the one
  // that would ask for an advert, here with no object to receive it.
  for (int i = 0; i < 3; ++i) gm.Lose();
  EXPECT_EQ(gm.loseAdsCounter, 3);
  EXPECT_EQ(gm.Money(), 101);
}

// The player's killer named on the results panel under its three lines: a bot by its
// leaderboard name, the player's own shot or blast as "你自己", nobody when the shooter is gone
// (which also clears the name of an earlier death).
TEST(Lose, TheResultsPanelNamesTheKillerRecordedBeforeIt) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  Bots& slot = gm.bts.front();
  ASSERT_TRUE(slot.bot);
  slot.name = "Board";  // the leaderboard's name, not the label's, is the one given
  slot.bot->nik->text = "label";
  // Stands for a shooter that no longer exists when its bullet lands: after the destroy and one
  // frame the reference tests false.
  engine::ObjectRef gone = m.world.create("gone shooter");
  m.world.destroy(gone);
  m.frames(1);
  ASSERT_FALSE(gone);

  struct Case {
    const char* killer;
    std::string line;
    int kills;  // one's own death is credited to oneself, as any kill
  };
  // The gone row must follow one that names a killer, otherwise an empty line would not show that
  // the old name was cleared.
  for (const Case& c :
       {Case{"bot", "击败者: Board", 0}, Case{"self", "击败者: 你自己", 1}, Case{"gone", "", 0}}) {
    SCOPED_TRACE(c.killer);
    // The hit at the end of each pass kills the player, so every pass respawns and looks the
    // player up afresh.
    gm.Respawner();
    m.frames(1);
    auto* player = m.world.findObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    const std::string killer = c.killer;
    const engine::ObjectRef owner = killer == "bot"    ? slot.bot->object()
                                    : killer == "self" ? player->object()
                                                       : gone;
    player->ReceiveDamage(BulletInfo{owner, 1000});
    EXPECT_TRUE(gm.LosePnl->activeSelf());
    EXPECT_EQ(gm.killerTxt->text, c.line);
    EXPECT_EQ(gm.fragBonus->text, "手雷奖励: " + std::to_string(c.kills));
    // The seconds counter already reads 1 after the single frame that follows Respawner.
    EXPECT_EQ(gm.timeBonus->text, "时间奖励: 1");
    m.frames(1);
  }
}
