// The ad wrappers and cross-promotion where no bridge is around (so the game's log stays on).
#include <gtest/gtest.h>

#include "engine/core/audio.h"
#include "engine/core/log.h"
#include "engine/services/sdks.h"
#include "engine/ui/image.h"
#include "monetisation/kiv_ads_show.h"
#include "monetisation/kiv_crosspromo.h"

namespace {

TEST(KivAdsShow, ShowNowWhilePausedOnlyLogs) {
  engine::World world;
  auto* pacer = world.create("Ads")->addComponent<KivAdsShow>();
  world.step(0.1);
  world.setTimeScale(0);
  const float t = pacer->t;
  pacer->ShowNow();
  EXPECT_EQ(world.log().lines().back(), "Show ADS");
  EXPECT_EQ(pacer->t, t);
  EXPECT_EQ(world.time().timeScale, 0);
  // "hide" with no "show" before it runs the game and the sound again.
  world.audio().setVolume(0.3f);
  world.system<engine::AdMediation>().reportInterstitial("hide");
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(world.audio().volume(), 1);
}

TEST(KivCrosspromo, OneIconStillFlashesAndAZeroFadeEndsTheFlashAtOnce) {
  engine::World world;
  engine::ObjectRef button = world.create("Promo");
  button->setActive(false);  // filled in before it is created in the loop's sense
  auto* img = button->addComponent<engine::Image>();
  engine::ObjectRef flash = world.create("Flash", button);
  auto* promo = button->addComponent<KivCrosspromo>();
  promo->iconsGp = {engine::Sprite{{"only", 0, 0}}};
  promo->flashFx = engine::Ref<engine::Image>(flash->addComponent<engine::Image>());
  promo->faderTimer = 0;
  button->setActive(true);
  int frames = 0;
  while (promo->flashFx->color.a == 0 && frames < 100) {
    world.step(0.1);
    ++frames;
  }
  EXPECT_NEAR(frames, 61, 1);  // a little over 6 s of real time
  EXPECT_EQ(img->sprite.name, "only");
  world.step(0.1);
  EXPECT_EQ(promo->flashFx->color.a, 0);
}

}  // namespace
