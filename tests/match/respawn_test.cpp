// The respawn control: the human player's combatant in its roster slot, its name, and what the
// control resets whether or not a combatant is created.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "combat/player_controller.h"
#include "engine/api/render.h"
#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "match/gm.h"
#include "match_fixture.h"

namespace {
// The player's entry is found by its flag and not by index, since sorting the board moves entries
// about. With no flagged entry the first slot is returned, so the caller gets a valid reference as
// long as the roster isn't empty.
Bots& playerSlot(GM& gm) {
  for (Bots& b : gm.bts)
    if (b.isPlayer) return b;
  return gm.bts.front();
}
}  // namespace

TEST(Respawner, NamesThePlayersSlotFromTheStoreOrTheDefault) {
  struct Case {
    std::optional<std::string> stored;
    std::string preset;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, "", GM::kDefaultPlayerName},
      {std::string(""), "", ""},  // a stored empty nickname is a name
      {std::string("Ann"), "", "Ann"},
      {std::string("Ann"), "Preset", "Preset"},
  };
  // Each row gets a match of its own, so neither a stored name nor a living combatant carries over
  // to the next.
  for (const Case& c : cases) {
    MatchFixture m;
    if (c.stored) m.world->store().setString("name", *c.stored);
    m.start();
    // Written after the start and just before the respawn. The last row has both "Ann" in the
    // store and "Preset" in the slot, and the slot's name wins.
    playerSlot(m.gm()).name = c.preset;
    m.gm().Respawner();
    Bots& slot = playerSlot(m.gm());
    ASSERT_TRUE(slot.bot) << c.expected;
    EXPECT_EQ(slot.name, c.expected);
    EXPECT_EQ(slot.bot->nik->text, c.expected);
    EXPECT_EQ(m.gm().playerTransform.get(), &slot.bot->gameObject());
    const engine::Vec3 p = slot.bot->gameObject().position();
    EXPECT_EQ(p.y, GM::kSpawnHeight);
    EXPECT_GE(p.x, -250.0f);
    // The square is half open: -250 can come up, 250 can't.
    EXPECT_LT(p.x, 250.0f);
  }
}

TEST(Respawner, WhileThePlayerLivesCreatesNoSecondButResetsTheShopAndBackground) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  gm.Respawner();
  m.frames(1);
  engine::World& w = *m.world;
  // Locks shown, a read-out of 90 and background 2 make the state differ from what a spawn leaves,
  // so the checks below can tell a reset from no change.
  for (const auto& lock : gm.lockersMass) lock->setActive(true);
  gm.ammoCountTxt[1]->text = "90";
  w.store().setInt("bg", 2);
  gm.Respawner();
  m.frames(1);
  EXPECT_EQ(w.findObjectsOfType<PlayerController>().size(), 1u);
  for (const auto& lock : gm.lockersMass) EXPECT_FALSE(lock->activeSelf());
  for (const auto& label : gm.ammoCountTxt) EXPECT_EQ(label->text, "0");
  // The stored number counts from zero: 0 is bg_a, 1 is bg_b, 2 is bg_c.
  EXPECT_EQ(gm.fon->material.mainTexture.name, "bg_c");
}

TEST(Respawner, WithoutAPlayersSlotCreatesNobodyButStillResets) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  // With no entry flagged, the control has no slot to put a combatant in.
  for (Bots& b : gm.bts) b.isPlayer = false;
  m.world->store().setInt("bg", 1);
  gm.Respawner();
  EXPECT_EQ(m.world->findObjectOfType<PlayerController>(), nullptr);
  EXPECT_FALSE(gm.playerTransform);
  EXPECT_EQ(gm.ammoCountTxt[0]->text, "0");
  EXPECT_FALSE(gm.lockersMass[0]->activeSelf());
  EXPECT_EQ(gm.fon->material.mainTexture.name, "bg_b");
}

TEST(Respawner, AStoredBackgroundOutsideTheListLeavesTheArenaAsItIs) {
  // One below the first index, one past the last of the three backgrounds, and one far outside.
  for (int32_t bg : {-1, 3, 1000}) {
    MatchFixture m;
    m.start();
    m.world->store().setInt("bg", bg);
    m.gm().Respawner();
    EXPECT_EQ(m.gm().fon->material.mainTexture.name, "bg_a") << bg;
  }
}

TEST(MatchControls, WeaponChangeBeforeTheFirstRespawnAndFocusChanges) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  gm.ChangeWeapon();  // nobody to ask: nothing happens
  EXPECT_EQ(m.world->findObjectOfType<PlayerController>(), nullptr);
  // Focus lost pauses; coming back leaves it paused; only resuming runs the game again.
  m.world->roots().front()->broadcastMessage("OnApplicationPause", engine::Arg{int32_t{1}});
  EXPECT_EQ(m.world->time().timeScale, 0);
  gm.OnApplicationPause(0);
  EXPECT_EQ(m.world->time().timeScale, 0);
  gm.ResumeGame();
  // The same message with the game running: it doesn't pause it either.
  gm.OnApplicationPause(0);
  EXPECT_EQ(m.world->time().timeScale, 1);
}
