#include "weapons/weapon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/combat_world.h"

using engine::Vec3;

namespace {
int flying(const Weapon& w) {
  int n = 0;
  for (const auto& b : w.bulletsPull) n += b->gameObject().activeSelf();
  return n;
}
}  // namespace

TEST(Weapon, EmptyClipAndReserveDoNothing) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  a.weapon->currAmmo = 0;
  a.weapon->allAmmo = 0;
  a.weapon->Shootign();
  EXPECT_TRUE(w.world.audio().played().empty());
  EXPECT_EQ(flying(*a.weapon), 0);
  EXPECT_TRUE(a.weapon->canShootNow());
  EXPECT_FALSE(a.weapon->reloading());
}

// capacity, clip, reserve, human player? -> fired, label after the call, clip and reserve after
// the reload.
struct ReloadCase {
  int32_t capacity, clip, reserve;
  bool player;
  bool fires;
  const char* label;
  int32_t clipAfter, reserveAfter;
};

TEST(Weapon, ReloadSetsTheClipFromTheReserve) {
  const ReloadCase cases[] = {
      {30, 0, 12, true, false, "12", 12, 0},
      {10, 1, 30, true, true, "30", 10, 20},
      {10, 1, 30, false, true, "", 10, 30},  // a bot never draws its reserve down
      {30, 0, 12, false, false, "", 12, 12},
  };
  for (const ReloadCase& c : cases) {
    CombatWorld w;
    Armed a = armed(w, "ak");
    Weapon& g = *a.weapon;
    g.countAmmoInHolder = c.capacity;
    g.currAmmo = c.clip;
    g.allAmmo = c.reserve;
    g.isPlayer = c.player;
    g.reloadSpeed = 1.0f;
    w.frames(1);  // start: the player's weapon shows its rounds once
    EXPECT_EQ(w.gm->AmmoTxt->text, c.player ? std::to_string(c.clip + c.reserve) : "");
    g.Shootign();
    EXPECT_EQ(flying(g), c.fires ? 1 : 0);
    EXPECT_EQ(w.gm->AmmoTxt->text, c.label);
    EXPECT_TRUE(g.reloading());
    w.seconds(0.9);
    EXPECT_EQ(g.currAmmo, 0);
    w.seconds(0.2);
    EXPECT_FALSE(g.reloading());
    EXPECT_EQ(g.currAmmo, c.clipAfter);
    EXPECT_EQ(g.allAmmo, c.reserveAfter);
    EXPECT_EQ(w.gm->AmmoTxt->text, c.label);  // the end of a reload leaves the label alone
  }
}

TEST(Weapon, BotReserveOutlastsManyReloads) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  Weapon& g = *a.weapon;
  g.countAmmoInHolder = 2;
  g.currAmmo = 2;
  g.allAmmo = 3;
  g.rateOfFire = 0.05f;
  g.reloadSpeed = 0.1f;
  int shots = 0;
  for (int i = 0; i < 200; ++i) {
    const int32_t before = g.currAmmo;
    g.Shootign();
    shots += g.currAmmo < before;
    w.frames(1);
  }
  EXPECT_GT(shots, 10);
  EXPECT_EQ(g.allAmmo, 3);
}

TEST(Weapon, FullPoolSpendsTheRoundWithoutAProjectile) {
  CombatWorld w;
  Armed a = armed(w, "pistol");  // a pool of 3
  Weapon& g = *a.weapon;
  g.rateOfFire = 0;
  g.bulletsTimeOfLife = 5;
  for (int i = 0; i < 3; ++i) {
    g.Shootign();
    w.frames(1);
  }
  ASSERT_EQ(flying(g), 3);
  const int32_t clip = g.currAmmo;
  const size_t sounds = w.soundsNamed("shot");
  g.Shootign();
  EXPECT_EQ(g.currAmmo, clip - 1);
  EXPECT_EQ(w.soundsNamed("shot"), sounds + 1);
  EXPECT_EQ(flying(g), 3);
}

TEST(Weapon, FirstRestingEntryFliesNext) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  Weapon& g = *a.weapon;
  g.rateOfFire = 0;
  g.bulletsTimeOfLife = 5;
  for (int i = 0; i < 3; ++i) {
    g.Shootign();
    w.frames(1);
  }
  // Bring entry 1 home early: its flight ends as if its time were up.
  a.bullet(1)->stopRoutine("Timer");
  a.bullet(1)->startRoutine("Timer", a.bullet(1)->Timer(0));
  w.frames(1);
  ASSERT_FALSE(a.bullet(1)->gameObject().activeSelf());
  ASSERT_TRUE(a.bullet(0)->gameObject().activeSelf());
  ASSERT_TRUE(a.bullet(2)->gameObject().activeSelf());
  g.Shootign();
  EXPECT_TRUE(a.bullet(1)->gameObject().activeSelf());
}

TEST(Weapon, LaunchPushAlongTheWeaponsRightAxis) {
  CombatWorld w;
  Armed a = armed(w, "rg", {0, 3, 0}, 90);  // the pivot faces +x
  Weapon& g = *a.weapon;
  g.spread = 0;
  const Vec3 right = g.gameObject().right();
  EXPECT_NEAR(right.x, 1, 1e-5);
  g.Shootign();
  BulletController& b = *a.bullet(0);
  const Vec3 f = b.rb->pendingForce();
  EXPECT_EQ(f, right * 700.0f);
  EXPECT_EQ(b.gameObject().parent(), engine::ObjectRef{});
  EXPECT_EQ(b.gameObject().localScale(), (Vec3{8, 8, 1}));
  EXPECT_EQ(b.gameObject().position(), g.firePoint->position());
  EXPECT_EQ(b._bulletInfo.dmg, g.Damage);
  EXPECT_EQ(b.weaponType, DropsType::rg);
  EXPECT_EQ(b._bulletInfo.owner, a.shooter->object());
}

TEST(Weapon, ScatterStaysWithinTheSpreadInTheGroundPlane) {
  CombatWorld w;
  Armed a = armed(w, "uzi", {0, 3, 0}, 0);  // the pivot faces +z
  Weapon& g = *a.weapon;
  g.spread = 10;
  g.rateOfFire = 0;
  g.bulletsTimeOfLife = 0;  // home again on the next frame
  g.currAmmo = g.countAmmoInHolder = 1000;
  const float limit = std::atan(std::sin(10 * engine::mathf::kDeg2Rad)) * engine::mathf::kRad2Deg;
  float widest = 0;
  for (int i = 0; i < 200; ++i) {
    g.Shootign();
    BulletController* last = nullptr;
    for (auto& b : g.bulletsPull)
      if (b->rb->pendingForce() != Vec3{}) last = b.get();
    ASSERT_NE(last, nullptr);
    const Vec3 f = last->rb->pendingForce();
    EXPECT_NEAR(f.y, 0, 1e-3);  // the scatter axis lies in the floor plane
    const float deviation = engine::angle(f, Vec3::forward());
    EXPECT_LE(deviation, limit + 1e-3f);
    EXPECT_NEAR(f.z, 700, 1e-2);  // the push grows with the scatter, not normalised
    widest = std::max(widest, deviation);
    w.frames(1);
  }
  EXPECT_GT(widest, limit * 0.8f);
}

TEST(Weapon, RateOfFirePacesRounds) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  Weapon& g = *a.weapon;
  g.rateOfFire = 0.25f;
  g.currAmmo = g.countAmmoInHolder = 1000;
  std::vector<double> times;
  for (int i = 0; i < 100; ++i) {  // two seconds of 0.02 s frames, a call every frame
    const int32_t before = g.currAmmo;
    g.Shootign();
    if (g.currAmmo < before) times.push_back(w.world.time().time);
    w.frames(1);
  }
  ASSERT_EQ(times.size(), 8u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.25 - 1e-6);
}

// A reload shorter than the pacing frees the weapon early; the older pacing wait then sets
// canShoot again though the newer shot's wait is still running.
TEST(Weapon, ShortReloadAndLongPacingRaceAsTheDataSays) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  Weapon& g = *a.weapon;
  g.countAmmoInHolder = 2;
  g.currAmmo = 1;
  g.allAmmo = 10;
  g.rateOfFire = 1.0f;
  g.reloadSpeed = 0.3f;
  std::vector<double> times;
  for (int i = 0; i < 60; ++i) {  // 1.2 s, a call every frame
    const size_t before = w.soundsNamed("shot");
    g.Shootign();
    if (w.soundsNamed("shot") > before) times.push_back(w.world.time().time);
    w.frames(1);
  }
  ASSERT_GE(times.size(), 3u);
  EXPECT_NEAR(times[1] - times[0], 0.3, 0.05);  // after the reload, before the pacing ended
  EXPECT_NEAR(times[2] - times[0], 1.0, 0.05);  // the first wait frees the second pacing early
}

TEST(Weapon, SwitchingAwayAbandonsTheReload) {
  CombatWorld w;
  Armed a = armed(w, "pistol");
  Weapon& g = *a.weapon;
  g.currAmmo = 0;
  g.allAmmo = 30;
  g.reloadSpeed = 1.0f;
  g.isPlayer = true;
  g.Shootign();
  ASSERT_TRUE(g.reloading());
  w.seconds(0.6);
  g.gameObject().setActive(false);
  w.seconds(1.0);
  g.gameObject().setActive(true);
  EXPECT_EQ(g.currAmmo, 0);
  EXPECT_EQ(g.allAmmo, 30);
  EXPECT_FALSE(g.reloading());
  EXPECT_TRUE(g.canShootNow());
  g.Shootign();  // starts the reload afresh: a full reloadSpeed again
  w.seconds(0.9);
  EXPECT_EQ(g.currAmmo, 0);
  w.seconds(0.2);
  EXPECT_EQ(g.currAmmo, g.countAmmoInHolder);
}

// Callers skip a shot's aiming tests when wouldAct says the call would change nothing: it must
// agree with Shootign in every state, the reload an empty clip starts included.
TEST(Weapon, WouldActAgreesWithWhatShootignDoes) {
  struct Case {
    int32_t clip, reserve;
    bool pacing, reloading;
    bool acts;
  };
  const Case cases[] = {
      {3, 0, false, false, true},   // a round to fire
      {3, 0, true, false, false},   // between two rounds
      {0, 0, false, false, false},  // nothing left
      {0, 5, false, false, true},   // an empty clip starts its reload
      {0, 5, false, true, false},   // already reloading
      {0, 5, true, false, true},    // the reserve came after the last round: reload now
      {-1, 5, false, false, false},
  };
  for (const Case& c : cases) {
    CombatWorld w;
    Armed a = armed(w, "pistol");
    Weapon& g = *a.weapon;
    g.rateOfFire = 1.0f;
    g.reloadSpeed = 1.0f;
    g.currAmmo = c.clip + (c.pacing ? 1 : 0);
    g.allAmmo = c.pacing ? 0 : c.reserve;
    if (c.pacing) g.Shootign();
    g.allAmmo = c.reserve;
    if (c.reloading) g.Reloading();
    ASSERT_EQ(g.canShootNow(), !c.pacing && !c.reloading);
    const size_t sounds = w.world.audio().played().size();
    const bool wasReloading = g.reloading();
    EXPECT_EQ(g.wouldAct(), c.acts) << c.clip << " " << c.reserve;
    g.Shootign();
    const bool acted = g.currAmmo != c.clip || g.reloading() != wasReloading ||
                       w.world.audio().played().size() != sounds;
    EXPECT_EQ(acted, c.acts) << c.clip << " " << c.reserve;
  }
}
