/*
 * Checks how a combatant levels up, takes damage, dies and reacts to pickups, each test in a fresh
 * CombatWorld. Kills enter either as an AddScore message, which moves only the killer's own
 * progress, or through ReceiveDamage, where a lethal hit also reaches the roster, the message list
 * and the match manager's counters. Removal is requested at once but completes during a later
 * frame, so tests hold an ObjectRef and step the world before expecting it to be empty.
 */
#include "combat/base_player.h"

#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "engine/physics/collider.h"
#include "weapons/drop_controller.h"

using engine::ObjectRef;
using engine::Vec3;

TEST(Experience, CurveTable) {
  // Levels 1 and 2 share the threshold 100, and a level below 1 reads as 100 too instead of
  // extrapolating the curve downwards.
  const std::pair<int32_t, int32_t> table[] = {{-5, 100}, {1, 100},  {2, 100},  {3, 233},
                                               {4, 392},  {5, 583},  {6, 808},  {7, 1074},
                                               {8, 1386}, {9, 1750}, {10, 2174}};
  for (auto [level, exp] : table) EXPECT_EQ(BasePlayer::GetExp(level), exp) << "level " << level;
}

TEST(Experience, CurveSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(BasePlayer::GetExp(400), INT32_MAX);
  EXPECT_EQ(BasePlayer::GetExp(INT32_MAX), INT32_MAX);
  // Level 100 must still be under the cap, so that saturation does not set in early and flatten
  // the usable curve.
  EXPECT_LT(BasePlayer::GetExp(100), INT32_MAX);
}

// Experience starts at 100 and grows by 100 a kill; a level is reached once experience is at least
// GetExp of it. Four kills give 500, short of the 583 for level 5, so the level stays 4; the fifth
// gives 600 and passes it.
TEST(KillCredit, LevelsAfterKills) {
  // kills -> level: 1 kill level 2, 2 -> 3, 3 -> 4, 4 stays 4, 5 -> 5, 8 -> 6, 21 -> 10.
  const std::pair<int, int32_t> table[] = {{0, 1}, {1, 2},  {2, 3},  {3, 4},  {4, 4},  {5, 5},
                                           {8, 6}, {10, 7}, {13, 8}, {17, 9}, {21, 10}};
  for (auto [kills, level] : table) {
    // A new world for each row keeps experience from one row out of the next.
    CombatWorld w;
    BasePlayer* p = combatant(w, "killer");
    for (int i = 0; i < kills; ++i) p->gameObject().sendMessage("AddScore");
    EXPECT_EQ(p->level, level) << kills << " kills";
    EXPECT_EQ(p->exp, 100 + 100 * kills);
    EXPECT_EQ(p->hpSld->maxValue(), 100.0f * level);
  }
}

// A level-up raises the maximum by 100 and then adds 100 health. In the other order the bar would
// clamp to the old maximum: 40 + 100 would stop at 100 instead of reaching 140, and a full bar
// would stay at 100 instead of 200.
TEST(KillCredit, MaximumRisesBeforeHealthIsAdded) {
  for (auto [before, after] : {std::pair{100, 200}, std::pair{40, 140}}) {
    CombatWorld w;
    BasePlayer* p = combatant(w, "killer", static_cast<float>(before));
    p->gameObject().sendMessage("AddScore");
    EXPECT_EQ(p->HP(), after);
    EXPECT_EQ(p->hpSld->maxValue(), 200.0f);
    EXPECT_EQ(p->lvl->text, "等级: 2");
  }
}

TEST(KillCredit, RosterEntryAndPlayerCount) {
  CombatWorld w;
  BasePlayer* killer = combatant(w, "killer");
  BasePlayer* victim = combatant(w, "victim");
  w.gm->bts[3].bot = killer;
  w.gm->bts[3].scores = 4;
  victim->ReceiveDamage(hit(100, killer));
  EXPECT_EQ(w.gm->bts[3].scores, 5);
  EXPECT_EQ(w.gm->currScore, 0);  // a bot's kill is not the human player's
  EXPECT_EQ(w.gm->killsCounted, 1);

  // The same combatant now counts as the human player: its kill raises currScore and still raises
  // its roster entry, from 5 to 6.
  killer->isPlayer = true;
  combatant(w, "second")->ReceiveDamage(hit(500, killer));
  EXPECT_EQ(w.gm->currScore, 1);
  EXPECT_EQ(w.gm->bts[3].scores, 6);
}

TEST(Damage, HealthAboveZeroSurvivesExactlyZeroDies) {
  CombatWorld w;
  BasePlayer* killer = combatant(w, "killer");
  BasePlayer* victim = combatant(w, "victim");
  victim->ReceiveDamage(hit(99, killer));
  EXPECT_EQ(victim->HP(), 1);
  EXPECT_FALSE(victim->gameObject().isBeingRemoved());
  victim->ReceiveDamage(hit(1, killer));
  EXPECT_TRUE(victim->isDead());
  EXPECT_TRUE(victim->gameObject().isBeingRemoved());
  EXPECT_EQ(killer->level, 2);
  ASSERT_EQ(w.messageCount(), 1u);
  auto* text = w.messages->child(0)->getComponent<engine::Text>();
  EXPECT_EQ(text->text, "killer 击败 victim");
  // Taken before the frame runs, since `victim` is a raw pointer that must not be used once the
  // object is gone.
  ObjectRef gone = victim->object();
  w.frames(1);
  EXPECT_FALSE(gone);
}

TEST(Damage, OwnerRemovedCreditsNobodyButStillKills) {
  CombatWorld w;
  BasePlayer* shooter = combatant(w, "shooter");
  BasePlayer* victim = combatant(w, "victim");
  victim->isPlayer = true;
  w.gm->currScore = 3;
  // The hit is built while the shooter still exists, like a projectile that lands after its owner
  // was removed; the owner reference in it empties by itself.
  BulletInfo late = hit(150, shooter);
  w.world.destroy(shooter->object());
  w.frames(1);
  ASSERT_FALSE(late.owner);
  victim->ReceiveDamage(late);
  EXPECT_TRUE(victim->gameObject().isBeingRemoved());
  EXPECT_EQ(w.messageCount(), 0u);
  EXPECT_EQ(w.gm->killsCounted, 0);
  // The human player's life still ends.
  EXPECT_TRUE(w.gm->LosePnl->activeSelf());
  EXPECT_EQ(w.gm->fragBonus->text, "手雷奖励: 3");
}

// Two lethal hits in one frame: the combatant dies once. The second killer gets nothing, the
// results panel keeps the real figures and the death is counted once for the ad pacing.
TEST(Damage, DiesOnceWithinTheFrame) {
  CombatWorld w;
  BasePlayer* first = combatant(w, "first");
  BasePlayer* second = combatant(w, "second");
  BasePlayer* player = combatant(w, "player");
  player->isPlayer = true;
  w.gm->bts[0].bot = first;
  w.gm->bts[1].bot = second;
  w.gm->currScore = 2;
  w.gm->currTime = 90;

  // The first hit takes 100 health to zero or below and settles the death. The object stays in the
  // world until the frame ends, so the later hits still arrive and have to be ignored.
  player->gameObject().sendMessage("ReceiveDamage", engine::Arg{hit(120, first)});
  player->gameObject().sendMessage("ReceiveDamage", engine::Arg{hit(120, second)});
  // Negative damage normally heals, so this would lift a combatant that was not yet treated as
  // dead.
  player->ReceiveDamage(hit(-500, second));  // not even healing brings it back

  EXPECT_EQ(w.gm->bts[0].scores, 1);
  EXPECT_EQ(w.gm->bts[1].scores, 0);
  EXPECT_EQ(second->exp, 100);
  EXPECT_EQ(w.gm->loseAdsCounter, 1);
  EXPECT_EQ(w.gm->fragBonus->text, "手雷奖励: 2");
  EXPECT_EQ(w.gm->Money(), 200);
  EXPECT_EQ(w.messageCount(), 1u);
  EXPECT_EQ(w.gm->killsCounted, 1);
  EXPECT_LE(player->HP(), 0);
}

TEST(Damage, WithoutAMatchManagerADeathStillHappensAndNothingElse) {
  CombatWorld w;
  BasePlayer* killer = combatant(w, "killer");
  BasePlayer* victim = combatant(w, "victim");
  // Marked as the human player so that the death also takes the path that would end the match,
  // with no manager there to receive it.
  victim->isPlayer = true;
  const ObjectRef victimObject = victim->object();
  w.world.destroy(w.gm->object());
  w.frames(1);
  ASSERT_EQ(GM::Inst(w.world), nullptr);
  victim->ReceiveDamage(hit(100, killer));
  EXPECT_TRUE(victim->isDead());
  EXPECT_EQ(killer->level, 2);  // the kill credit itself needs no match manager
  w.frames(1);
  EXPECT_FALSE(victimObject);
}

TEST(Damage, HugeDamageDoesNotOverflow) {
  CombatWorld w;
  BasePlayer* p = combatant(w, "p");
  // 100 - INT32_MIN is 2147483748, one hundred and one past INT32_MAX, so a plain 32-bit
  // subtraction would overflow.
  p->ReceiveDamage(hit(INT32_MIN));  // negative damage heals, clamped by the bar
  EXPECT_EQ(p->HP(), 100);
  p->ReceiveDamage(hit(INT32_MAX));
  EXPECT_TRUE(p->isDead());
}

namespace {
ObjectRef pickupAt(CombatWorld& w, const char* templateName, Vec3 at) {
  return w.spawn(templateName, at);
}
}  // namespace

TEST(PickupContact, HealthPackAtFullHealthIsStillTaken) {
  CombatWorld w;
  BasePlayer* p = combatant(w, "player");
  p->isPlayer = true;
  // Contact needs a collider on the Body layer, which the test adds itself. The pack is then
  // placed one unit off the player's centre, inside the box's half size of 2 by 3 by 2.
  p->gameObject().setLayer(w.world.sceneSettings().layerIndex("Body"));
  p->gameObject().addComponent<engine::BoxCollider>()->size = {4, 6, 4};
  p->gameObject().setPosition({0, 3, 0});
  ObjectRef pack = pickupAt(w, "HP", {1, 4, 0});
  w.frames(2);
  EXPECT_FALSE(pack);
  EXPECT_EQ(p->HP(), 100);
  ASSERT_EQ(w.soundsNamed("health"), 1u);
  // The sound plays at the camera, not at the pack, so its loudness does not depend on where the
  // pickup lay.
  EXPECT_EQ(w.world.audio().played().back().position, w.camera->position());
  EXPECT_EQ(w.world.audio().played().back().volume, 0.5f);

  p->hpSld->setValue(30);
  ObjectRef second = pickupAt(w, "HP", {-1, 4, 0});
  w.frames(2);
  EXPECT_FALSE(second);
  EXPECT_EQ(p->HP(), 100);  // 130 clamped to the maximum
}

TEST(PickupContact, WeaponPickupIsRecordedAndLeavingClearsTheSwapIndicator) {
  CombatWorld w;
  BasePlayer* p = combatant(w, "player");
  p->gameObject().setLayer(w.world.sceneSettings().layerIndex("Body"));
  p->gameObject().addComponent<engine::BoxCollider>()->size = {4, 6, 4};
  p->gameObject().setPosition({0, 3, 0});
  ObjectRef drop = pickupAt(w, "Drop_uzi", {1, 4, 0});
  w.frames(2);
  EXPECT_EQ(p->dropType, DropsType::uzi);
  // Contact only records the weapon's type and object on the player; unlike a health pack, the
  // drop stays in the world.
  EXPECT_EQ(p->dropObject, drop);
  EXPECT_TRUE(drop);  // taking a weapon is the player controller's business
  // Set by hand to a visible amount, because an indicator already at 0 would pass the last check
  // without being cleared.
  w.gm->reloadAmmoImg->setFillAmount(0.6f);
  // Moving 40 units away separates the colliders, and it is the end of the contact that resets the
  // indicator.
  p->gameObject().setPosition({40, 3, 0});
  w.frames(2);
  EXPECT_EQ(w.gm->reloadAmmoImg->fillAmount(), 0.0f);
}
