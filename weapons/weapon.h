// A weapon a combatant carries. Shootign fires one round when the weapon can: it counts the
// round, paces the next one, plays the shot sound and launches the first resting projectile of
// its pool. It also reloads the clip from the reserve; a bot's weapon (isPlayer false) refills
// its clip without drawing the reserve down.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/api/world.h"
#include "weapons/bullet_controller.h"
#include "weapons/drops_type.h"

class Weapon : public engine::Component {
  ENGINE_KIND(Weapon)
 public:
  static constexpr float kLaunchForce = 700.0f;
  static constexpr float kSoundHeight = 20.0f;

  DropsType weaponType = DropsType::pistol;
  int32_t Damage = 0;
  int32_t countAmmoInHolder = 0;  // clip capacity
  int32_t allAmmo = 0;            // reserve, rounds outside the clip
  float rateOfFire = 0;           // seconds the weapon refuses to fire after a shot
  float reloadSpeed = 0;          // seconds a reload takes
  int32_t currAmmo = 0;           // rounds in the clip
  float bulletsTimeOfLife = 0;    // lifetime (fuse, for thrown kinds) given at launch
  int32_t spread = 0;             // scatter in whole degrees
  int32_t bulletScale = 0;        // kept for the data; the launch scale is fixed
  engine::ObjectRef firePoint;
  std::vector<engine::Ref<BulletController>> bulletsPull;
  engine::AudioClip sound;  // kept for the data; shot sounds come from the match
  bool isPlayer = false;
  engine::ObjectRef muzzleFlash;  // shown for a moment on every shot; none for no flash

  template <class A>
  void fields(A& a) {
    a("weaponType", weaponType);
    a("Damage", Damage);
    a("countAmmoInHolder", countAmmoInHolder);
    a("allAmmo", allAmmo);
    a("rateOfFire", rateOfFire);
    a("reloadSpeed", reloadSpeed);
    a("canShoot", canShoot);
    a("isReload", isReload);
    a("currAmmo", currAmmo);
    a("bulletsTimeOfLife", bulletsTimeOfLife);
    a("spread", spread);
    a("bulletScale", bulletScale);
    a("firePoint", firePoint);
    a("bulletsPull", bulletsPull);
    a("sound", sound);
    a("isPlayer", isPlayer);
    a("muzzleFlash", muzzleFlash);
  }

  void Shootign();
  void Reloading();
  void UpdateGUI();

  bool canShootNow() const { return canShoot; }
  bool reloading() const { return isReload; }
  // Whether Shootign would do anything now: fire a round, or start reloading an empty clip.
  // When it would not, a caller may skip the work of deciding to call it.
  bool wouldAct() const {
    return (canShoot && currAmmo > 0) || (currAmmo == 0 && allAmmo != 0 && !isReload);
  }

  void onEnable() override;
  void start() override;

 private:
  engine::AudioClip GetSound(DropsType type) const;
  engine::Routine _rateOfFire();
  engine::Routine _reload();
  BulletController* firstResting() const;
  void launch(BulletController& bullet);

  bool canShoot = true;
  bool isReload = false;
};
