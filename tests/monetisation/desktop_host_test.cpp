// The desktop stand-in host: a person sees a stand-in screen for each advertisement; a
// rewarded video dismissed after it played pays through the bridge, a skipped one does not.
#include <gtest/gtest.h>

#include "engine/services/host.h"
#include "engine/ui/button.h"
#include "match/gm.h"
#include "monetisation/ad_empty.h"
#include "monetisation/ads_world.h"
#include "platform/standin/ad_screen.h"
#include "platform/standin/desktop_host.h"

namespace {

struct DesktopWorld : AdsWorld {
  standin::DesktopHost* desktop = nullptr;
  DesktopWorld() {
    auto backend = std::make_unique<standin::DesktopHost>(world);
    desktop = backend.get();
    world.system<engine::Host>().setBackend(std::move(backend));
    world.loadSceneNow("Ads");
    frames(1);
    AdEmpty::Instance(world)->AdTag = true;
  }
  engine::Button* button(const std::string& path) {
    engine::ObjectRef o = world.findByPath(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
  }
  void askForVideo() {
    ASSERT_TRUE(button("Canvas/RewardBtn")->click());
    ASSERT_TRUE(button("AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes")->click());
  }
  int32_t money() { return world.findObjectOfType<GM>()->Money(); }
};

TEST(DesktopHost, RewardedVideoDismissedAfterItPlayedPays) {
  DesktopWorld w;
  w.askForVideo();
  ASSERT_TRUE(w.world.findByPath("HostAdScreen"));
  EXPECT_FALSE(w.button("HostAdScreen/Close")->click());  // still playing
  w.frames(31, 0.1);
  EXPECT_EQ(w.world.time().timeScale, 0);
  EXPECT_TRUE(w.button("HostAdScreen/Close")->click());
  EXPECT_EQ(w.money(), 0);  // the reply waits for the next frame
  w.frames(1);
  EXPECT_EQ(w.money(), 500);
  EXPECT_EQ(w.world.time().timeScale, 1);
  EXPECT_FALSE(w.world.findByPath("HostAdScreen"));
  EXPECT_EQ(w.desktop->calls(), (std::vector<standin::HostCall>{{"ADShowReward", "Reward"}}));
}

TEST(DesktopHost, SkippedVideoPaysNothingAndUnpauses) {
  DesktopWorld w;
  w.askForVideo();
  EXPECT_TRUE(w.button("HostAdScreen/Skip")->click());
  w.frames(2);
  EXPECT_EQ(w.money(), 0);
  EXPECT_EQ(w.world.time().timeScale, 1);
  EXPECT_TRUE(AdEmpty::Instance(w.world)->onReward);  // still pending, as after any failure
}

TEST(DesktopHost, InterstitialScreenClosesByItself) {
  DesktopWorld w;
  AdEmpty::Instance(w.world)->ADShowChaPing();
  ASSERT_TRUE(w.world.findByPath("HostAdScreen"));
  w.frames(21, 0.1);
  EXPECT_FALSE(w.world.findByPath("HostAdScreen"));
  AdEmpty::Instance(w.world)->SignoutOnlyAccount();  // shows nothing
  EXPECT_FALSE(w.world.findByPath("HostAdScreen"));
}

}  // namespace
