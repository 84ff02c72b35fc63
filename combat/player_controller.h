// The human player's combatant. On top of what every combatant has (health, damage, kill credit,
// levels, pickup contact) it reads the two sticks once per fixed step: the left one moves, the
// right one aims and fires a gun, or charges a grenade that is thrown on release (or on its
// own once the charge is full). It carries up to three weapons in slots, fills them from
// pickups (more ammunition, a free slot, or a timed swap while standing on the pickup), switches
// weapons on the weapon-change button, and counts the seconds it survives.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "combat/base_player.h"
#include "engine/api/render.h"
#include "engine/api/world.h"
#include "weapons/weapon.h"

class PlayerController : public BasePlayer {
  ENGINE_KIND(PlayerController)
 public:
  static constexpr int kSlots = 3;
  static constexpr float kMoveSpeed = 30.0f;      // units per second at full deflection
  static constexpr float kChargeDivisor = 5.0f;   // a step of charge adds step / 5 to the fuse
  static constexpr float kFullCharge = 0.5f;      // the charge throws by itself here, fuse 0
  static constexpr float kFuseAfterThrow = 0.2f;  // where the next charge starts from
  static constexpr float kSwapSeconds = 0.1f;     // standing on a pickup this long swaps
  static constexpr float kSoundVolume = 0.5f;

  // The bot declares these two as well, each kind listing its own fields; the code that uses
  // them is shared (combat/loadout.h).
  std::vector<engine::ObjectRef> weapons;  // one per weapon kind, by DropsType value
  engine::Ref<engine::SpriteRenderer> face;

  template <class A>
  void fields(A& a) {
    BasePlayer::fields(a);
    a("weapons", weapons);
    a("face", face);
    a("weaponsOnYou", weaponsOnYou);
    a("currWeapon", currWeapon);
    a("isGrenade", isGrenade);
    a("canUseGrenade", canUseGrenade);
    a("child_weapon", child_weapon);
  }
  static void describe(engine::KindBuilder<PlayerController>& k);

  // The weapon-change button's action: the next filled slot, back to slot 0 after the last.
  void ChangeWeapon();

  void PickUpDrops() override;
  engine::Routine ChangeWeaponInSlot() override;
  std::optional<DropsType> currentWeaponKind() const override;

  // Rounds a pickup of that kind adds: 5 x kind + 20 for guns, 5 for thrown kinds.
  static int32_t ammoFor(DropsType type);

  Weapon* weaponInHand() const { return currWeapon.get(); }
  Weapon* slot(int i) const { return weaponsOnYou[static_cast<size_t>(i)].get(); }
  bool charging() const { return isGrenade; }
  bool chargeAllowed() const { return canUseGrenade; }

  void awake() override;
  void start() override;
  void fixedUpdate() override { Moover(); }

 private:
  void Moover();
  void Timer();
  void ThrowGrenade(float t);
  bool HaveSameWeapon(DropsType type) const;
  bool HaveAFreeWeaponSlots() const;
  void GiveAmmoInSameWeapon(DropsType type);
  void PutWeaponInFreeSlot(DropsType type);
  // The survival clock, registered as "_Timer".
  engine::Routine _timer();

  Weapon* weaponOfKind(DropsType type) const;
  // The first slot holding a weapon of the kind in hand; 0 when none does.
  int slotOfWeaponInHand() const;
  void deactivateAllWeapons();
  // Removes the pickup taken, plays the take sound and shows what it gave.
  void takePickup(const std::string& gained);
  static void addAmmo(Weapon& w, DropsType type);

  std::array<engine::Ref<Weapon>, kSlots> weaponsOnYou{};
  engine::Ref<Weapon> currWeapon;
  bool isGrenade = false;
  bool canUseGrenade = true;
  engine::ObjectRef child_weapon;
};
