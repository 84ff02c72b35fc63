// The match statistics count what the weapons did, by the kind that fired: rounds spent, hits,
// damage to the living, and the killing hit with its time to kill.
#include "match/match_stats.h"

#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "engine/physics/collider.h"
#include "weapons/hit_delivery.h"

using engine::Vec3;

namespace {
BasePlayer* body(CombatWorld& w, const std::string& name, Vec3 at, float hp) {
  BasePlayer* t = combatant(w, name, hp, hp);
  t->gameObject().setLayer(w.world.sceneSettings().layerIndex("Body"));
  t->gameObject().addComponent<engine::BoxCollider>()->size = {4, 6, 4};
  t->gameObject().setPosition(at);
  return t;
}

void expectOnly(const MatchStats& s, DropsType kind) {
  for (size_t k = 0; k < MatchStats::kKinds; ++k) {
    const auto other = static_cast<DropsType>(k);
    if (other == kind) continue;
    const WeaponTally& t = s.of(other);
    EXPECT_EQ(t.shots + t.hits + t.damage + t.kills, 0) << engine::EnumNames<DropsType>::names[k];
  }
}
}  // namespace

TEST(MatchStats, ShotsHitsAndTheKillWithItsTimeFromTheFirstHit) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  const int32_t dmg = a.weapon->Damage;
  engine::Ref<BasePlayer> victim = body(w, "victim", {20, 3, 0}, static_cast<float>(2 * dmg));
  a.weapon->Shootign();
  w.seconds(0.5);
  ASSERT_EQ(victim->HP(), dmg);
  const double firstHit = *victim->firstHitTime();
  a.weapon->Shootign();
  w.seconds(0.5);
  ASSERT_FALSE(victim);  // dead and removed

  const MatchStats& s = w.gm->stats;
  const WeaponTally& pistol = s.of(DropsType::pistol);
  EXPECT_EQ(pistol.shots, 2);
  EXPECT_EQ(pistol.hits, 2);
  EXPECT_EQ(pistol.damage, 2 * dmg);
  EXPECT_EQ(pistol.kills, 1);
  expectOnly(s, DropsType::pistol);
  ASSERT_EQ(s.kills().size(), 1u);
  EXPECT_EQ(s.kills()[0].kind, DropsType::pistol);
  // Both shots flew the same distance, so the two hits lie one shot's interval apart.
  EXPECT_NEAR(s.kills()[0].timeToKill, 0.5, 0.021);
  EXPECT_NEAR(s.kills()[0].time, firstHit + s.kills()[0].timeToKill, 1e-9);
}

TEST(MatchStats, AMissIsAShotOnlyAndABlastHitsEveryoneInsideByItsKind) {
  CombatWorld w;
  Armed miss = armed(w, "ak", {0, 3, 100});
  miss.weapon->Shootign();
  w.seconds(1.5);
  EXPECT_EQ(w.gm->stats.of(DropsType::ak).shots, 1);
  EXPECT_EQ(w.gm->stats.of(DropsType::ak).hits, 0);

  Armed a = armed(w, "flash", {-100, 3, 0});
  a.weapon->bulletsTimeOfLife = 0.5f;
  a.weapon->Shootign();
  w.frames(1);
  w.seconds(0.5);
  engine::ObjectRef blast = w.world.findByName("FlashBoom");
  ASSERT_TRUE(blast);
  const int32_t dmg = a.weapon->Damage;
  engine::Ref<BasePlayer> oneBlow = body(w, "one blow", blast->position() + Vec3{3, 0, 0}, dmg);
  body(w, "tough", blast->position() + Vec3{0, 0, -4}, 1000);
  w.frames(3);
  EXPECT_FALSE(oneBlow);  // dead and removed
  const WeaponTally& flash = w.gm->stats.of(DropsType::flash);
  EXPECT_EQ(flash.shots, 1);
  EXPECT_EQ(flash.hits, 2);
  EXPECT_EQ(flash.damage, 2 * dmg);
  EXPECT_EQ(flash.kills, 1);
  ASSERT_EQ(w.gm->stats.kills().size(), 1u);
  EXPECT_EQ(w.gm->stats.kills()[0].timeToKill, 0);  // killed by its first hit
  EXPECT_EQ(w.gm->stats.of(DropsType::grenade).hits, 0);
}

// A hit on a combatant already dead this frame still counts as a hit, but does no damage and
// kills nobody a second time; a kind outside the weapon kinds is not counted at all.
TEST(MatchStats, HitsOnTheDeadAndOnNoWeaponKind) {
  CombatWorld w;
  BasePlayer* shooter = combatant(w, "shooter");
  BasePlayer* victim = body(w, "victim", {0, 3, 0}, 10);
  deliverHit(victim->gameObject(), hit(10, shooter), DropsType::rg);
  deliverHit(victim->gameObject(), hit(10, shooter), DropsType::rg);
  deliverHit(victim->gameObject(), hit(10, shooter), DropsType::health);
  const WeaponTally& rg = w.gm->stats.of(DropsType::rg);
  EXPECT_EQ(rg.hits, 2);
  EXPECT_EQ(rg.damage, 10);
  EXPECT_EQ(rg.kills, 1);
  EXPECT_EQ(w.gm->stats.kills().size(), 1u);
  const WeaponTally& none = w.gm->stats.of(DropsType::health);
  EXPECT_EQ(none.hits + none.kills, 0);
}
