// The shop operations of the match manager and the stored progress, on a small scene: six
// stickers (the sixth buy button hidden by the scene), three ammunition items (prices 100, 250,
// 400; rounds 30, 60, 5), three backgrounds, three tabs with their pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/store.h"
#include "engine/core/world.h"
#include "engine/render/world_renderers.h"
#include "engine/ui/text.h"
#include "match/gm.h"
#include "match_fixture.h"
#include "shop_stand_ins.h"

namespace {

// Owns the world of one test. The order is to write the store, call start(), then use gm() and the
// path helpers, which look things up in the loaded scene.
struct Shop {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>(matchTestContent());
  // The scene is loaded by start(), after the test has written the store.
  engine::Store& store() { return world->store(); }
  void start() {
    world->loadSceneNow("Shop");
    world->step(0.02);
  }
  GM& gm() { return *GM::Inst(*world); }
  // The added half rounds to the nearest step. 3.6 / 0.02 may come out just under 180, and plain
  // truncation would then lose a step.
  void seconds(double s, double dt = 0.02) {
    for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) world->step(dt);
  }
  // Reads the object's own flag, whatever its parents show. A missing object fails the test and
  // counts as hidden, so nothing is read through a null pointer.
  bool shown(const std::string& path) {
    engine::GameObject* o = world->findByPath(path).get();
    EXPECT_TRUE(o) << path;
    return o && o->activeSelf();
  }
  // "1" for each shown object of a family, "0" for each hidden one: "100000".
  std::string pattern(const std::string& format, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      // The format takes one integer, the index. Paths longer than 63 characters would be cut.
      char path[64];
      std::snprintf(path, sizeof path, format.c_str(), i);
      out += shown(path) ? '1' : '0';
    }
    return out;
  }
  std::string checks() { return pattern("Shop/Sticker%d/Check", 6); }
  std::string buyButtons() { return pattern("Shop/Sticker%d/Buy", 6); }
  std::string backChecks() { return pattern("Shop/Back%d/Check", 3); }
  std::string locks() { return pattern("Shop/Ammo%d/Lock", 3); }
  std::string readout(int item) {
    return world->findByPath("Shop/Ammo" + std::to_string(item) + "/Count")
        ->getComponent<engine::Text>()
        ->text;
  }
  ShopPacer& addPacer() { return *world->create("Ads")->addComponent<ShopPacer>(); }
};

}  // namespace

TEST(Shop, FirstRunStoresZerosAndShowsOnlyTheFirstChoices) {
  Shop s;
  s.start();
  EXPECT_EQ(s.gm().Money(), 0);
  EXPECT_EQ(s.gm().moneyTxt->text, "0");
  ASSERT_TRUE(s.store().hasKey("money"));
  ASSERT_TRUE(s.store().hasKey("currentSmiles"));
  EXPECT_EQ(s.store().getInt("currentSmiles"), 0);
  // Background 0 gets its check mark below without the choice being written to the store.
  EXPECT_FALSE(s.store().hasKey("bg"));
  EXPECT_EQ(s.checks(), "100000");
  EXPECT_EQ(s.backChecks(), "100");
  EXPECT_EQ(s.buyButtons(), "111110") << "buy buttons stay as the scene shows them";
}

TEST(Shop, StoredProgressComesBack) {
  Shop s;
  s.store().setInt("money", 2500);
  s.store().setInt("boughtSmiles1", 1);
  s.store().setInt("boughtSmiles3", 1);
  s.store().setInt("boughtSmiles4", 2);  // only 1 marks a bought sticker
  s.store().setInt("currentSmiles", 3);
  s.store().setInt("bg", 2);
  s.start();
  EXPECT_EQ(s.gm().Money(), 2500);
  EXPECT_EQ(s.gm().moneyTxt->text, "2500");
  // Stickers 1 and 3 are bought, so their buttons are hidden. Sticker 4 holds a 2 and keeps its
  // button, and sticker 5's is hidden by the scene.
  EXPECT_EQ(s.buyButtons(), "101010");
  EXPECT_EQ(s.checks(), "000100");
  EXPECT_EQ(s.backChecks(), "001");
  EXPECT_EQ(s.store().getInt("currentSmiles"), 3);
}

TEST(Shop, AStickerCostsExactly1000AndIsNotChosenByBuying) {
  struct Case {
    int32_t money;
    bool bought;
    int32_t after;
  };
  // Exactly the price, one below it, more than enough, and a debt, which is neither spendable nor
  // corrected to zero.
  for (const Case c :
       {Case{1000, true, 0}, Case{999, false, 999}, Case{5000, true, 4000}, Case{-5, false, -5}}) {
    Shop s;
    s.store().setInt("money", c.money);
    s.start();
    s.gm().BuyASmile(2);
    EXPECT_EQ(s.gm().Money(), c.after) << c.money;
    EXPECT_EQ(s.store().getInt("money"), c.after);
    EXPECT_EQ(s.gm().moneyTxt->text, std::to_string(c.after));
    EXPECT_EQ(s.shown("Shop/Sticker2/Buy"), !c.bought) << c.money;
    // A refused purchase leaves no key behind, not even one holding 0.
    EXPECT_EQ(s.store().hasKey("boughtSmiles2"), c.bought);
    EXPECT_EQ(s.store().getInt("boughtSmiles2"), c.bought ? 1 : 0);
    EXPECT_EQ(s.checks(), "100000");
    EXPECT_EQ(s.store().getInt("currentSmiles"), 0);
  }
}

TEST(Shop, ChoosingAStickerMovesTheCheckMarkWhateverWasBought) {
  Shop s;
  s.start();
  s.gm().ChooseASmile(4);
  EXPECT_EQ(s.store().getInt("currentSmiles"), 4);
  EXPECT_EQ(s.checks(), "000010");
  s.gm().ChooseASmile(0);
  EXPECT_EQ(s.checks(), "100000");
  // Indices the shop has no sticker for change nothing.
  for (int32_t bad : {-1, 6, std::numeric_limits<int32_t>::max()}) {
    // One below the first index, one past the last of six, and the largest number there is.
    s.gm().ChooseASmile(bad);
    s.gm().BuyASmile(bad);
    EXPECT_EQ(s.store().getInt("currentSmiles"), 0) << bad;
    EXPECT_EQ(s.checks(), "100000") << bad;
  }
}

TEST(Shop, AmmunitionForOneWeaponAddsUpAndLocksTheOthers) {
  Shop s;
  s.store().setInt("money", 1000);
  s.start();
  s.gm().BuyAnAmmo(0);
  s.gm().BuyAnAmmo(0);
  // Two purchases at 100 leave 800 of 1000 and give 2 × 30 rounds.
  EXPECT_EQ(s.gm().Money(), 800);
  EXPECT_EQ(s.gm().startAmmo, 60);
  EXPECT_EQ(s.readout(0), "60");
  EXPECT_EQ(s.locks(), "011");
  EXPECT_EQ(s.store().getInt("currWeapon"), 0);
  EXPECT_TRUE(s.store().hasKey("currWeapon"));
  // Another item (called directly: on screen its lock covers it) shows the shared total.
  s.gm().BuyAnAmmo(1);
  // 60 + 60 = 120, for 250 more, which leaves 550. Only the bought item's read-out is written, so
  // item 0 still shows 60.
  EXPECT_EQ(s.gm().startAmmo, 120);
  EXPECT_EQ(s.readout(1), "120");
  EXPECT_EQ(s.readout(0), "60");
  EXPECT_EQ(s.locks(), "111") << "a purchase locks the others; only a spawn opens them";
  EXPECT_EQ(s.store().getInt("currWeapon"), 1);
  EXPECT_EQ(s.store().getInt("money"), 550);
}

TEST(Shop, AmmunitionTooDearOrUnknownChangesNothing) {
  Shop s;
  s.store().setInt("money", 399);
  s.start();
  // Item 2 costs 400, one more than there is. The other two indices lie just outside the list of
  // three.
  for (int32_t item : {2, -1, 3}) {
    s.gm().BuyAnAmmo(item);
    EXPECT_EQ(s.gm().Money(), 399) << item;
    EXPECT_EQ(s.gm().startAmmo, 0);
    EXPECT_FALSE(s.store().hasKey("currWeapon"));
    EXPECT_EQ(s.locks(), "000");
    EXPECT_EQ(s.gm().buyAdsCounter, 0);
  }
  EXPECT_EQ(s.readout(2), "");
}

TEST(Shop, BoughtRoundsStopAtTheLargestCount) {
  Shop s;
  s.store().setInt("money", 1000);
  s.start();
  // Thirty more rounds would pass the largest value by 20, so the total stops there and doesn't
  // wrap round to a negative count.
  s.gm().startAmmo = std::numeric_limits<int32_t>::max() - 10;
  s.gm().BuyAnAmmo(0);
  EXPECT_EQ(s.gm().startAmmo, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(s.readout(0), std::to_string(std::numeric_limits<int32_t>::max()));
}

TEST(Shop, OpeningAPageShowsItAndHighlightsItsTab) {
  Shop s;
  s.start();
  s.gm().OpenShopPanel(2);
  EXPECT_EQ(s.pattern("Shop/Page%d", 3), "001");
  EXPECT_EQ(s.pattern("Shop/Tab%d/Highlight", 3), "001");
  EXPECT_EQ(s.pattern("Shop/Tab%d", 3), "111") << "tabs themselves stay";
  s.gm().OpenShopPanel(1);
  EXPECT_EQ(s.pattern("Shop/Page%d", 3), "010");
  EXPECT_EQ(s.pattern("Shop/Tab%d/Highlight", 3), "010");
  // Neither index has a page, so page 1 stays open.
  s.gm().OpenShopPanel(3);
  s.gm().OpenShopPanel(-1);
  EXPECT_EQ(s.pattern("Shop/Page%d", 3), "010");
}

TEST(Shop, ABackgroundChoiceIsStoredAndWaitsForTheNextSpawn) {
  Shop s;
  s.start();
  auto* fon = s.world->findByPath("fon")->getComponent<engine::MeshRenderer>();
  s.gm().BackGroundChoice(2);
  EXPECT_EQ(s.store().getInt("bg"), 2);
  EXPECT_EQ(s.backChecks(), "001");
  // The new choice is 2, but the arena still shows its first texture since nobody has spawned.
  EXPECT_EQ(fon->material.mainTexture.name, "bg_a");
  s.gm().BackGroundChoice(3);  // no such background: nothing stored
  EXPECT_EQ(s.store().getInt("bg"), 2);
  EXPECT_EQ(s.backChecks(), "001");
}

TEST(Shop, EveryStickerPurchaseShowsAnAdThreeAndAHalfSecondsLater) {
  Shop s;
  s.store().setInt("money", 3000);
  s.start();
  ShopPacer& pacer = s.addPacer();
  // Bought at 0 s and 1 s, the ads are due at 3.5 s and 4.5 s. The checks fall at 3.4, 3.6, 4.4
  // and 4.6 s, so each due time has one check just before it and one just after.
  s.gm().BuyASmile(0);
  s.seconds(1.0);
  s.gm().BuyASmile(1);
  s.seconds(2.4);
  EXPECT_EQ(pacer.shows, 0);
  s.seconds(0.2);  // 3.6 s after the first
  EXPECT_EQ(pacer.shows, 1);
  s.seconds(0.8);
  EXPECT_EQ(pacer.shows, 1);
  s.seconds(0.2);  // 3.6 s after the second
  EXPECT_EQ(pacer.shows, 2) << "each purchase waits on its own";
  // The third sticker spends the last of the 3000. Ten seconds of steps at time scale 0 don't
  // shorten the wait, and it still needs its full time afterwards.
  s.gm().BuyASmile(2);  // while paused, the wait stands still
  s.world->setTimeScale(0);
  s.seconds(10);
  EXPECT_EQ(pacer.shows, 2);
  s.world->setTimeScale(1);
  s.seconds(3.6);
  EXPECT_EQ(pacer.shows, 3);
  s.gm().BuyASmile(3);  // refused: 0 money left
  s.seconds(4);
  EXPECT_EQ(pacer.shows, 3);
}

TEST(Shop, EveryTenthAmmunitionPurchaseShowsAnAd) {
  Shop s;
  s.store().setInt("money", 100000);
  s.start();
  ShopPacer& pacer = s.addPacer();
  for (int i = 0; i < 9; ++i) s.gm().BuyAnAmmo(0);
  s.seconds(5);
  EXPECT_EQ(pacer.shows, 0);
  s.gm().BuyAnAmmo(0);
  // 3.4 s and then 3.6 s, one check on either side of the 3.5 s delay.
  s.seconds(3.4);
  EXPECT_EQ(pacer.shows, 0);
  s.seconds(0.2);
  EXPECT_EQ(pacer.shows, 1);
  // Purchases 11 to 20. The counter isn't set back after an ad, so the next one is due at 20 and
  // not ten after some restart.
  for (int i = 0; i < 10; ++i) s.gm().BuyAnAmmo(0);
  s.seconds(4);
  EXPECT_EQ(pacer.shows, 2);
  EXPECT_EQ(s.gm().buyAdsCounter, 20);
}

TEST(Shop, LeavingTheMatchEndsAWaitingAd) {
  Shop s;
  s.store().setInt("money", 1000);
  s.start();
  s.addPacer();
  s.gm().BuyASmile(0);
  s.seconds(1);
  // Loaded with 2.5 s of the wait still to go. The five seconds below are more than enough for it
  // to run out, had it survived.
  s.world->loadSceneNow("Shop");
  // A pacer in the new scene would take a call from a wait that outlived its match.
  ShopPacer& pacer = s.addPacer();
  s.seconds(5);
  EXPECT_EQ(pacer.shows, 0);
}

TEST(Shop, WithoutAPacerOrAnalyticsAPurchaseStillStands) {
  Shop s;
  s.store().setInt("money", 1100);
  s.start();
  auto* analytics = s.world->create("Analytics")->addComponent<ShopAnalytics>();
  s.gm().BuyASmile(5);
  s.gm().BuyAnAmmo(0);
  // Long enough for the sticker's ad to fall due in a scene with no pacer to call. The purchases
  // must be unaffected.
  s.seconds(4);
  EXPECT_EQ(s.store().getInt("boughtSmiles5"), 1);
  EXPECT_EQ(s.store().getInt("currWeapon"), 0);
  EXPECT_EQ(s.gm().startAmmo, 30);
  // 1100 less 1000 for the sticker and 100 for the ammunition.
  EXPECT_EQ(s.gm().Money(), 0);
  // One event for each purchase, in the order they were made.
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"Buy a Smile", "Buy An Ammo"}));
}
