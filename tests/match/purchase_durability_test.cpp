// The game's operations that change several stored keys, on the game's own scene, each stopped
// at every step of its settings write in turn as a kill -9 would: the file holds the state
// before the operation or the one after it, never a charge without what it paid for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/api/widgets.h"
#include "engine/core/store.h"
#include "match/gm.h"
#include "monetisation/ad_empty.h"
#include "support/stopped_write.h"
#include "support/test_world.h"

namespace {

using Values = engine::SettingsMap;

void click(engine::World& w, const std::string& path) {
  engine::GameObject* o = w.findByPath(path).get();
  ASSERT_TRUE(o) << path;
  auto* button = o->getComponent<engine::Button>();
  ASSERT_TRUE(button && button->click()) << path;
}

struct Operation {
  const char* name;
  Values stored;                                // the store before the scene loads
  std::function<void(engine::World&)> prepare;  // in the test, before the stops
  std::function<void(engine::World&)> run;      // stopped part way
  Values changes;                               // what a complete run changes
};

}  // namespace

TEST(PurchaseDurability, AStopAtAnyStepLeavesTheStoreBeforeOrAfter) {
  const Values start = {{"money", 8000}, {"name", std::string("Keep")}};
  Values armed = start;
  armed["currWeapon"] = 2;
  const std::vector<Operation> operations = {
      {"sticker 3",
       start,
       [](engine::World& w) { click(w, "Canvas/StartPnl/Shop"); },
       [](engine::World& w) { click(w, "Canvas/Shop/Stickers/Sticker3/Buy"); },
       {{"money", 7000}, {"boughtSmiles3", 1}}},
      {"ammunition item 2 (galil, 450)",
       start,
       [](engine::World& w) {
         click(w, "Canvas/StartPnl/Shop");
         click(w, "Canvas/Shop/Tab1");
       },
       [](engine::World& w) { click(w, "Canvas/Shop/Ammo/Ammo2/Buy"); },
       {{"money", 7550}, {"currWeapon", 2}}},
      {"the rewarded video's payment",
       start,
       [](engine::World& w) {
         w.instantiate(w.resources().requireTemplate("AdEmpty"));
         w.step(0.02);
         click(w, "AdsCanvas/RewardBtn");
         click(w, "AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes");
       },
       // The host's reply, as its inbox delivers it at the next frame.
       [](engine::World& w) { AdEmpty::Instance(w)->ReceiveRewardFromAndroid("Reward"); },
       {{"money", 8500}}},
      {"a death's reward",
       armed,
       [](engine::World& w) {
         GM& gm = *GM::Inst(w);
         gm.currScore = 3;
         gm.currTime = 60;
       },
       [](engine::World& w) { GM::Inst(w)->Lose(); },
       {{"money", 8300}, {"currWeapon", 0}}},
  };
  for (const Operation& op : operations) {
    SCOPED_TRACE(op.name);
    std::string pattern = ::testing::TempDir() + "purchase_XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const std::string dir = pattern;
    {
      engine::Store seed;
      seed.open(dir);
      for (const auto& [key, value] : op.stored) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
          seed.setInt(key, *i);
        } else {
          seed.setString(key, std::get<std::string>(value));
        }
      }
    }
    TestWorld t(gameContent());
    engine::World& w = t.world;
    w.store().open(dir);
    w.loadSceneNow("Game");
    t.frames(1);  // the start sequence restores (and stores) the progress
    op.prepare(w);
    const Values before = reopen(dir).values;
    Values after = before;
    for (const auto& [key, value] : op.changes) after[key] = value;
    ASSERT_NE(before, after);
    const FolderSnapshot snapshot(dir);

    int stops = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE("stopped at step " + std::to_string(step));
      snapshot.restore();
      const bool stopped = stoppedAtStep(w.store(), step, [&] { op.run(w); });
      const Reopened found = reopen(dir);
      EXPECT_EQ(found.log, "");
      if (!stopped) {
        EXPECT_EQ(found.values, after);
        break;
      }
      ++stops;
      if (found.values != before && found.values != after) {
        ADD_FAILURE() << "neither before nor after: a split write";
        break;
      }
    }
    EXPECT_GE(stops, 3);
    std::filesystem::remove_all(dir);
  }
}
