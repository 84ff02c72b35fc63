#include "weapons/bullet_controller.h"

#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "engine/physics/collider.h"
#include "weapons/grenade_damage_sphere.h"

using engine::ObjectRef;
using engine::Vec3;

namespace {
// A combatant body standing in the line of fire.
BasePlayer* target(CombatWorld& w, const std::string& name, Vec3 at, float hp = 1000) {
  BasePlayer* t = combatant(w, name, hp, hp);
  t->gameObject().setLayer(w.world.sceneSettings().layerIndex("Body"));
  t->gameObject().addComponent<engine::BoxCollider>()->size = {4, 6, 4};
  t->gameObject().setPosition(at);
  return t;
}

std::vector<ObjectRef> rootsNamed(CombatWorld& w, const std::string& name) {
  std::vector<ObjectRef> out;
  for (ObjectRef r : w.world.roots())
    if (r->name() == name) out.push_back(r);
  return out;
}
}  // namespace

TEST(Bullet, RestsAtHomeUntilLaunched) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  BulletController& b = *a.bullet(0);
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_EQ(b.home(), a.weapon->firePoint);
  EXPECT_EQ(b._bulletInfo.owner, a.shooter->object());
}

TEST(Bullet, FliesItsLifetimeThenComesHome) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  a.weapon->bulletsTimeOfLife = 0.5f;
  a.weapon->Shootign();
  BulletController& b = *a.bullet(0);
  w.frames(1);
  const float speed = engine::length(b.rb->velocity);
  EXPECT_GT(speed, 60);  // the push of 700 gives a projectile speed well above a bot's
  EXPECT_LT(speed, 150);
  w.seconds(0.4);
  EXPECT_TRUE(b.gameObject().activeSelf());
  EXPECT_GT(engine::distance(b.gameObject().position(), a.weapon->firePoint->position()), 30);
  w.seconds(0.2);
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_EQ(b.gameObject().parent(), a.weapon->firePoint);
  EXPECT_EQ(b.gameObject().position(), a.weapon->firePoint->position());
  EXPECT_EQ(b.rb->velocity, Vec3{});
}

TEST(Bullet, PassesThroughVolumesNotTaggedPlayer) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  BasePlayer* wall = target(w, "wall", {20, 3, 0});
  wall->gameObject().setTag("Untagged");
  a.weapon->Shootign();
  w.seconds(0.4);
  EXPECT_TRUE(a.bullet(0)->gameObject().activeSelf());
  EXPECT_GT(a.bullet(0)->gameObject().position().x, 24);
  EXPECT_EQ(wall->HP(), 1000);
}

TEST(Bullet, HitDeliversTheRecordAndEndsTheFlight) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  BasePlayer* t = target(w, "target", {20, 3, 0});
  a.weapon->Shootign();
  w.seconds(0.3);
  EXPECT_EQ(t->HP(), 1000 - a.weapon->Damage);
  EXPECT_FALSE(a.bullet(0)->gameObject().activeSelf());
  EXPECT_FALSE(a.bullet(0)->isRoutineRunning("Timer"));
  w.seconds(1);
  EXPECT_EQ(t->HP(), 1000 - a.weapon->Damage);  // once
}

TEST(Bullet, TintByShooterAndKind) {
  const std::tuple<const char*, bool, engine::Color> cases[] = {
      {"pistol", true, engine::Color::red()},
      {"pistol", false, engine::Color::white()},
      {"grenade", false, engine::Color::red()},
      {"flash", false, engine::Color::red()}};
  for (auto [kind, player, tint] : cases) {
    CombatWorld w;
    Armed a = armed(w, kind);
    a.weapon->isPlayer = player;
    a.weapon->Shootign();
    EXPECT_EQ(a.bullet(0)->gameObject().getComponent<engine::SpriteRenderer>()->color, tint)
        << kind << (player ? " (player)" : " (bot)");
  }
}

TEST(Bullet, FuseRunsOutAndTheBlastHitsEveryoneInside) {
  CombatWorld w;
  Armed a = armed(w, "grenade", {-100, 3, 0});
  a.weapon->bulletsTimeOfLife = 0.5f;
  a.weapon->Shootign();
  w.frames(1);
  const size_t booms = w.soundsNamed("grenade_boom");
  w.seconds(0.5);
  std::vector<ObjectRef> blasts = rootsNamed(w, "GrenadeBoom");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(w.soundsNamed("grenade_boom"), booms + 1);
  EXPECT_EQ(w.world.audio().played().back().position, w.camera->position());
  EXPECT_EQ(w.world.audio().played().back().volume, 0.5f);
  // Everyone within the blast is hit once, whoever they are.
  const Vec3 c = blasts[0]->position();
  BasePlayer* near1 = target(w, "near1", c + Vec3{3, 0, 0});
  BasePlayer* near2 = target(w, "near2", c + Vec3{0, 0, -4});
  BasePlayer* far = target(w, "far", c + Vec3{30, 0, 0});
  EXPECT_EQ(blasts[0]->getComponent<GrenadeDamageSphere>()->_bulletInfo.owner, a.shooter->object());
  w.frames(3);
  EXPECT_EQ(near1->HP(), 1000 - a.weapon->Damage);
  EXPECT_EQ(near2->HP(), 1000 - a.weapon->Damage);
  EXPECT_EQ(far->HP(), 1000);
  // The blast does not linger: it carries a timed removal.
  w.seconds(1.2);
  EXPECT_FALSE(blasts[0]);
}

TEST(Bullet, GrenadeStrikingACombatantExplodesOnContact) {
  CombatWorld w;
  Armed a = armed(w, "grenade");
  BasePlayer* t = target(w, "target", {14, 3, 0});
  a.weapon->bulletsTimeOfLife = 5;
  a.weapon->Shootign();
  w.seconds(0.5);
  ASSERT_EQ(rootsNamed(w, "GrenadeBoom").size(), 1u);
  EXPECT_LT(rootsNamed(w, "GrenadeBoom")[0]->position().x, 14);
  EXPECT_EQ(t->HP(), 1000 - 2 * a.weapon->Damage);  // the direct hit and the blast
}

TEST(Bullet, FlashAndRgAndZeroFuse) {
  {
    CombatWorld w;
    Armed a = armed(w, "flash");
    a.weapon->bulletsTimeOfLife = 0;
    a.weapon->Shootign();
    w.frames(1);  // at most one frame of flight
    EXPECT_EQ(rootsNamed(w, "FlashBoom").size(), 1u);
    EXPECT_EQ(rootsNamed(w, "GrenadeBoom").size(), 0u);
    EXPECT_EQ(w.soundsNamed("flash_boom"), 1u);
    EXPECT_FALSE(a.bullet(0)->gameObject().activeSelf());
  }
  {
    CombatWorld w;
    Armed a = armed(w, "rg");
    a.weapon->Shootign();
    w.seconds(1.5);
    EXPECT_EQ(rootsNamed(w, "GrenadeBoom").size() + rootsNamed(w, "FlashBoom").size(), 0u);
    EXPECT_FALSE(a.bullet(0)->gameObject().activeSelf());
  }
}

// A shot outlives its shooter: it still flies and hits (crediting nobody), and at the end of its
// flight it is removed, having no home to come back to.
TEST(Bullet, OwnerRemovedInFlight) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  a.weapon->bulletsTimeOfLife = 0.6f;
  const float lethal = static_cast<float>(a.weapon->Damage);
  a.weapon->Shootign();
  w.frames(1);
  ObjectRef first = a.bullet(0)->object();
  w.world.destroy(a.shooter->object());
  w.frames(1);
  ASSERT_TRUE(first);
  engine::Ref<BasePlayer> t = target(w, "target", first->position() + Vec3{15, 0, 0}, lethal);
  w.seconds(0.3);
  EXPECT_FALSE(t);  // killed and removed
  EXPECT_EQ(w.messageCount(), 0u);
  w.frames(1);
  EXPECT_FALSE(first);  // hit: no home, so it went
}

// Two bodies entered in the same step: a projectile with a home is back there after the first
// and hits no more; one whose shooter is gone is only on its way out until the frame ends, so
// it meets the second body too.
TEST(Bullet, TwoBodiesInOneStep) {
  for (const bool shooterGone : {false, true}) {
    SCOPED_TRACE(shooterGone ? "shooter gone" : "shooter present");
    CombatWorld w;
    Armed a = armed(w, "pistol");
    a.weapon->bulletsTimeOfLife = 0.6f;
    a.weapon->Shootign();
    w.frames(1);
    ObjectRef shot = a.bullet(0)->object();
    if (shooterGone) w.world.destroy(a.shooter->object());
    w.frames(1);
    ASSERT_TRUE(shot);
    const Vec3 ahead = shot->position() + Vec3{15, 0, 0};
    BasePlayer* left = target(w, "left", ahead);
    BasePlayer* right = target(w, "right", ahead);
    w.seconds(0.3);
    const int damaged = (left->HP() < 1000) + (right->HP() < 1000);
    EXPECT_EQ(damaged, shooterGone ? 2 : 1) << left->HP() << " " << right->HP();
  }
}

TEST(Bullet, OrphanWithoutHitIsRemovedAtTheEndOfItsFlight) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  a.weapon->bulletsTimeOfLife = 0.4f;
  a.weapon->Shootign();
  ObjectRef b = a.bullet(0)->object();
  w.world.destroy(a.shooter->object());
  w.seconds(0.3);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->activeSelf());
  w.seconds(0.2);
  EXPECT_FALSE(b);
}
