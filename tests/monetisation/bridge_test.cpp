// The publisher bridge beyond what the scenarios show: replies from another thread, texts the
// host should never send, requests that need a missing dialog, the loading panel in real time.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/log.h"
#include "match/gm.h"
#include "monetisation/ad_empty.h"
#include "monetisation/ads_world.h"
#include "ui/game_over.h"

namespace {

// Drives the publisher bridge, AdEmpty, against a recording host and checks the pause, the payouts
// and the calls the host received. With AdTag set, a reward request goes out to the host and its
// callback stays in onReward until a matching reply; without it, the reward is granted inside the
// call. Replies are queued and take effect in a later world.step, so the checks on them follow
// another frames call. The closing tests cover GameOver, which asks for an interstitial through
// the bridge, or just logs when there is none.
int32_t money(AdsWorld& w) { return w.world.findObjectOfType<GM>()->Money(); }

TEST(Bridge, ReplyFromTheHostsThreadWaitsForTheNextFrame) {
  AdsWorld w;
  w.world.loadSceneNow("Ads");
  w.frames(1);
  AdEmpty* bridge = AdEmpty::Instance(w.world);
  ASSERT_NE(bridge, nullptr);
  bridge->AdTag = true;
  // With an empty text the request goes straight to the host and stops game time, with no button
  // to press first.
  bridge->ShowRewardPanel("", [&] { w.world.findObjectOfType<GM>()->addMoney(500); });
  EXPECT_EQ(w.world.time().timeScale, 0);
  EXPECT_EQ(w.host->calls(), (std::vector<standin::HostCall>{{"ADShowReward", "Reward"}}));
  std::thread hostThread([&] { w.host->rewardReply("Reward"); });
  // Joined before the money is read, so the zero below shows that the reply is waiting and not
  // that the thread has yet to run.
  hostThread.join();
  EXPECT_EQ(money(w), 0);  // queued, not run where it arrived
  w.frames(1);
  EXPECT_EQ(money(w), 500);
  EXPECT_EQ(w.world.time().timeScale, 1);
}

TEST(Bridge, RepliesTheHostShouldNeverSendChangeNothingButThePause) {
  AdsWorld w;
  w.world.loadSceneNow("Ads");
  w.frames(1);
  AdEmpty* bridge = AdEmpty::Instance(w.world);
  bridge->AdTag = true;
  int paid = 0;
  bridge->ShowRewardPanel("", [&] { ++paid; });
  // Over the inbox's limit: dropped where it arrives, the game stays paused.
  EXPECT_FALSE(w.host->rewardReply(std::string(engine::HostInbox::kMaxText + 1, 'R')));
  w.frames(1);
  EXPECT_EQ(w.world.time().timeScale, 0);
  // None of these is exactly "Reward": one merely ends with it, one has a trailing newline, and
  // one a trailing NUL byte, kept by the explicit length 7. The inbox takes them all, so they end
  // the pause but must not pay.
  for (std::string text :
       {std::string(""), std::string(10000, 'x') + "Reward", std::string("Reward\n"),
        std::string("Reward\0", 7), std::string("\xff\xfe")}) {
    // The previous reply set time running again, so the pause is restored for each text; otherwise
    // the check for 1 would hold without any delivery.
    w.world.setTimeScale(0);
    EXPECT_TRUE(w.host->rewardReply(text));
    w.frames(1);
    EXPECT_EQ(paid, 0) << text.size();
    EXPECT_EQ(w.world.time().timeScale, 1);
  }
  // A flood beyond the queue's length is cut, and what got in is delivered once.
  for (size_t i = 0; i < engine::HostInbox::kMaxQueued + 10; ++i) w.host->rewardReply("Reward");
  // The one request is still pending after the wrong texts, so the first match pays it and the
  // other queued replies find nothing more to pay.
  w.frames(1);
  EXPECT_EQ(paid, 1);
}

TEST(Bridge, LocalModeGrantsAtOnceAndLogsOnlyBeforeItStarts) {
  AdsWorld w;
  w.world.loadSceneNow("Ads");
  AdEmpty* bridge = AdEmpty::Instance(w.world);
  int paid = 0;
  // No frame has run and AdTag is untouched, so the callback runs inside this call, with no pause,
  // no dialog and no host call.
  bridge->ShowRewardPanel("观看视频解锁", [&] { ++paid; });
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(w.world.time().timeScale, 1);
  EXPECT_FALSE(w.at("AdEmpty/CustomCanvas/Panel/RewardDialog").activeSelf());
  EXPECT_EQ(w.world.log().lines().back(), "ADShowReward:Reward");
  w.frames(1);  // the bridge starts: the game's log goes off
  bridge->ShowRewardPanel("观看视频解锁", [&] { ++paid; });
  EXPECT_EQ(paid, 2);
  // The last line would read the same had the second request logged again, so the enabled() check
  // below is what shows that the log is off.
  EXPECT_EQ(w.world.log().lines().back(), "ADShowReward:Reward");
  EXPECT_FALSE(w.world.log().enabled());
  EXPECT_TRUE(w.host->calls().empty());
}

TEST(Bridge, MissingDialogStopsTheRequestWithNothingStored) {
  AdsWorld w;
  w.world.loadSceneNow("Ads");
  w.frames(1);
  AdEmpty* bridge = AdEmpty::Instance(w.world);
  bridge->AdTag = true;
  // Just the text child is removed; the dialog stays, so the lookup of it below still succeeds.
  w.world.destroy(w.world.findByPath("AdEmpty/CustomCanvas/Panel/RewardDialog/Text_Dialog"));
  w.frames(1);
  bridge->ShowRewardPanel("观看视频获得奖励", [] {});
  EXPECT_FALSE(bridge->onReward);
  EXPECT_FALSE(w.at("AdEmpty/CustomCanvas/Panel/RewardDialog").activeSelf());
  // The one-argument form needs the dialog's text as well, and stops before it stores a callback
  // or calls the host.
  bridge->ShowRewardPanel(std::string("观看广告增加金币"));
  EXPECT_FALSE(bridge->onReward);
  EXPECT_TRUE(w.host->calls().empty());
}

TEST(Bridge, OneArgumentRequestAsksAtOnceAndKeepsTheDialogOpen) {
  AdsWorld w;
  w.world.loadSceneNow("Ads");
  w.frames(1);
  AdEmpty* bridge = AdEmpty::Instance(w.world);
  bridge->AdTag = true;
  bridge->ShowRewardPanel(std::string("观看广告增加金币"));
  EXPECT_TRUE(w.at("AdEmpty/CustomCanvas/Panel/RewardDialog").activeSelf());
  // Unlike the request with an empty text, this one leaves game time running.
  EXPECT_EQ(w.world.time().timeScale, 1);
  EXPECT_EQ(w.host->calls(), (std::vector<standin::HostCall>{{"ADShowReward", "Reward"}}));
  EXPECT_TRUE(bridge->onReward);
}

TEST(Bridge, LoadingPanelHidesAfterFourRealSecondsWhilePaused) {
  AdsWorld w;
  w.world.loadSceneNow("Ads");
  w.frames(1);
  engine::ObjectRef panel = w.world.findByPath("AdEmpty/CustomCanvas/Panel/LoadingPanel");
  w.world.setTimeScale(0);
  AdEmpty::Instance(w.world)->Loading(panel);
  EXPECT_TRUE(panel->activeSelf());
  // 39 steps of 0.1 s make 3.9 s and two more make 4.1 s, so neither check sits on the four-second
  // mark, where rounding could decide. At time scale 0, a timer on game time would not advance at
  // all.
  w.frames(39, 0.1);
  EXPECT_TRUE(panel->activeSelf());
  w.frames(2, 0.1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST(Bridge, ASecondBridgeRemovesItselfAndReadsNothing) {
  AdsWorld w("OPPO");
  w.world.loadSceneNow("Boot");
  w.frames(1);
  AdEmpty* first = AdEmpty::Instance(w.world);
  EXPECT_EQ(w.host->fieldReads(), 1);
  // The bridge from Boot outlives the scene change, so the one that comes with this scene finds it
  // already in place.
  w.world.loadSceneNow("Ads");
  w.frames(1);
  EXPECT_EQ(AdEmpty::Instance(w.world), first);
  EXPECT_EQ(w.world.findObjectsOfType<AdEmpty>().size(), 1u);
  // Still one read: the second bridge goes away before it asks the host for the platform, which
  // would have made the count 2.
  EXPECT_EQ(w.host->fieldReads(), 1);
  EXPECT_EQ(AdEmpty::CurrentPlatform(w.world), platformName::OPPO);
}

// Worlds side by side (the balancing lab's, a replay beside the game) each keep their own
// bridge: one world's live bridge never makes another's remove itself, and each answers only
// for its world, with its own store build.
TEST(Bridge, EachWorldKeepsItsOwnBridge) {
  AdsWorld oppo("OPPO");
  oppo.world.loadSceneNow("Boot");
  oppo.frames(1);
  // Created while the first world's bridge is alive, so an instance shared across the process
  // would show up in the checks below.
  AdsWorld mi("MI");
  mi.world.loadSceneNow("Boot");
  mi.frames(1);
  ASSERT_NE(AdEmpty::Instance(mi.world), nullptr);
  EXPECT_NE(AdEmpty::Instance(mi.world), AdEmpty::Instance(oppo.world));
  EXPECT_EQ(&AdEmpty::Instance(mi.world)->world(), &mi.world);
  EXPECT_EQ(AdEmpty::CurrentPlatform(mi.world), platformName::MI);
  EXPECT_EQ(AdEmpty::CurrentPlatform(oppo.world), platformName::OPPO);
  EXPECT_EQ(mi.host->fieldReads(), 1);
}

TEST(Bridge, FailingHostIsSwallowed) {
  struct ThrowingHost : engine::HostBackend {
    bool call(const std::string&, const std::string*) override { throw std::runtime_error("x"); }
    std::optional<std::string> staticText(const std::string&) override {
      throw std::runtime_error("x");
    }
  };
  engine::World world(adsTestContent());
  world.system<engine::Host>().setBackend(std::make_unique<ThrowingHost>());
  world.loadSceneNow("Ads");
  world.step(0.02);
  // An exception that got out of this call would fail the test, so it needs no expectation of its
  // own.
  AdEmpty::Instance(world)->ADShowChaPing();
  // VIVO is what remains when the platform name cannot be read.
  EXPECT_EQ(AdEmpty::CurrentPlatform(world), platformName::VIVO);
}

TEST(GameOverScreen, AsksForAnInterstitialEachTimeItOpens) {
  AdsWorld w("OPPO");
  w.world.loadSceneNow("Ads");
  w.frames(1);
  engine::GameObject& panel = w.at("Canvas/LosePnl");
  for (int i = 0; i < 3; ++i) {
    panel.setActive(true);
    w.frames(1);
    panel.setActive(false);
  }
  // One call for each of the three openings, each without a text argument.
  EXPECT_EQ(w.host->calls(), (std::vector<standin::HostCall>(3, {"ADShowNative", std::nullopt})));
}

TEST(GameOverScreen, WithoutABridgeOnlyLogs) {
  engine::World world(adsTestContent());
  engine::ObjectRef o = world.create("Lose");
  // Inactive while the component is added, so the screen opens at setActive(true), when the object
  // is complete.
  o->setActive(false);
  o->addComponent<GameOver>();
  o->setActive(true);
  EXPECT_EQ(world.log().lines().back(), "游戏结束");
}

}  // namespace
