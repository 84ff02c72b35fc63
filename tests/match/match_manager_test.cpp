/*
 * Tests the match manager apart from deaths: the money with its label and stored copy, the lookup
 * of the manager in each world, pausing, leaving for the menu and the cached camera. Loading the
 * scene creates the manager, but the stored money is read and the roster filled only in the first
 * frame. Tests that depend on that call start(), while the others work on the manager as loaded.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/store.h"
#include "match/gm.h"
#include "match_fixture.h"

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
}  // namespace

TEST(MatchManager, MoneyWriteRewritesLabelAndStoreEvenWhenUnchanged) {
  MatchFixture m;
  GM& gm = m.gm();
  gm.setMoney(250);
  // Label and store are changed behind the manager's back while its own balance stays 250. A
  // setter that skipped equal values would leave both wrong.
  gm.moneyTxt->text = "stale";
  m.world.store().setInt("money", 7);
  gm.setMoney(250);
  EXPECT_EQ(gm.moneyTxt->text, "250");
  EXPECT_EQ(m.world.store().getInt("money"), 250);
  gm.setMoney(-40);
  EXPECT_EQ(gm.moneyTxt->text, "-40");
}

TEST(MatchManager, MoneyChangesClampToThe32BitRange) {
  MatchFixture m;
  GM& gm = m.gm();
  struct Case {
    int32_t start;
    // The sum can need more than 32 bits before it is clamped: kMax + kMax is 4294967294.
    int64_t delta;
    int32_t expected;
  };
  for (const Case& c : {Case{100, 500, 600}, Case{kMax - 10, 300, kMax}, Case{kMax, kMax, kMax},
                        Case{kMin + 5, -10, kMin}, Case{1000, -1000, 0}, Case{kMin, -1, kMin}}) {
    gm.setMoney(c.start);
    gm.addMoney(c.delta);
    EXPECT_EQ(gm.Money(), c.expected) << c.start << " + " << c.delta;
    EXPECT_EQ(m.world.store().getInt("money"), c.expected);
    EXPECT_EQ(gm.moneyTxt->text, std::to_string(c.expected));
  }
}

TEST(MatchManager, StartRestoresStoredMoneyOrZero) {
  {
    MatchFixture m;
    m.start();
    EXPECT_EQ(m.gm().Money(), 0);
    // With nothing stored, starting also writes the 0, so the key exists afterwards.
    EXPECT_TRUE(m.world.store().hasKey("money"));
    EXPECT_EQ(m.gm().moneyTxt->text, "0");
  }
  {
    MatchFixture m;
    // Written after the scene is loaded but before the first frame, so the value reaches the
    // manager only if the start sequence reads it.
    m.world.store().setInt("money", 1234);
    m.start();
    EXPECT_EQ(m.gm().Money(), 1234);
    EXPECT_EQ(m.gm().moneyTxt->text, "1234");
  }
}

TEST(MatchManager, SqrDistIsTheGroundPlaneDistance) {
  // Height is ignored, so points 75 apart vertically are at distance 0. The result stays squared:
  // in the last check 30 and -40 give 900 + 1600 = 2500.
  EXPECT_EQ(GM::sqrDist({1, 5, 2}, {1, -70, 2}), 0.0f);
  EXPECT_EQ(GM::sqrDist({0, 0, 0}, {3, 9, 4}), 25.0f);
  EXPECT_EQ(GM::sqrDist({-10, 0, 20}, {20, 0, -20}), 2500.0f);
}

TEST(MatchManager, InstFindsTheNewManagerAfterTheSceneIsLoadedAgain) {
  MatchFixture m;
  GM* first = &(*GM::Inst(m.world));
  EXPECT_EQ(&(*GM::Inst(m.world)), first);
  m.world.loadSceneNow("Match");
  GM* second = &(*GM::Inst(m.world));
  // Compared with a fresh search and not with first, whose object went with the old scene and
  // whose address the new manager may have taken.
  EXPECT_EQ(second, m.world.findObjectOfType<GM>());
  EXPECT_EQ(&(*GM::Inst(m.world)), second);
  // A world of its own with no manager: nothing is found, nothing of the other world returned.
  {
    engine::World other(matchTestContent());
    EXPECT_EQ(GM::Inst(other), nullptr);
  }
  EXPECT_EQ(GM::Inst(m.world), second);
  // Two matches side by side: each world finds its own manager.
  MatchFixture beside;
  GM* besideGM = beside.world.findObjectOfType<GM>();
  ASSERT_NE(besideGM, nullptr);
  // The worlds are asked in turn, so a manager remembered for one of them would show up if it were
  // returned for the other.
  EXPECT_EQ(GM::Inst(beside.world), besideGM);
  EXPECT_EQ(GM::Inst(m.world), second);
  EXPECT_EQ(GM::Inst(beside.world), besideGM);
}

TEST(MatchManager, PauseStopsRoutineWaitsAndResumeContinuesThem) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  m.world.destroy(gm.bts[0].bot.object());
  // Lets the destruction take effect, so the slot is empty and waiting for its refill when the
  // pause begins.
  m.frames(1);
  gm.PauseGame();
  EXPECT_EQ(m.world.time().timeScale, 0.0f);
  m.frames(500);  // ten seconds of real time, no game time
  EXPECT_FALSE(gm.bts[0].bot);
  gm.ResumeGame();
  EXPECT_EQ(m.world.time().timeScale, 1.0f);
  // 51 frames of 0.02 s are 1.02 s of game time, enough for the interrupted refill to finish.
  m.frames(51);
  EXPECT_TRUE(gm.bts[0].bot);
}

TEST(MatchManager, MenuLoadsTheMenuSceneAfterTheFrameAndSendsTheEventFirst) {
  MatchFixture m;
  m.start();
  addStandIn(m.world, "KivAnalytics", {{"pSetEventStr", engine::Operation::ArgType::Text}});
  m.gm().Menu();
  // No frame runs after Menu(), so the event must have been sent within the call itself.
  EXPECT_EQ(m.journal().startingWith("KivAnalytics.pSetEventStr"),
            std::vector<std::string>{"KivAnalytics.pSetEventStr:Go to Menu"});
  EXPECT_EQ(m.world.sceneName(), "Match");  // still loaded until the frame ends
}

TEST(MatchManager, MainCameraIsCachedAndFoundAgainOnceRemoved) {
  MatchFixture m;
  GM& gm = m.gm();
  // The scene has no camera of its own. This null must not be remembered, or the camera created
  // next would not be found.
  EXPECT_EQ(gm.mainCamera(), nullptr);
  engine::ObjectRef first = m.world.create("Main Camera");
  first->setTag("MainCamera");
  auto* cam = first->addComponent<engine::Camera>();
  EXPECT_EQ(gm.mainCamera(), cam);
  m.world.destroy(first);
  // The frame removes the first camera before the second one takes the same tag, leaving the
  // search a single candidate.
  m.frames(1);
  engine::ObjectRef second = m.world.create("Main Camera");
  second->setTag("MainCamera");
  auto* cam2 = second->addComponent<engine::Camera>();
  EXPECT_EQ(gm.mainCamera(), cam2);
}
