// A computer-controlled combatant. It wanders to random points of the arena until another
// combatant enters its detection volume, then hunts it: walks to points near it, turns its aiming
// pivot (child 1) toward it and fires while the target is in front and near. It regains health
// slowly once levelled up, and leaves a health pack where it stood when it is removed.
#pragma once

#include <optional>
#include <vector>

#include "combat/base_player.h"
#include "combat/detection_volume.h"
#include "engine/api/navigation.h"
#include "engine/api/render.h"
#include "weapons/weapon.h"

class BotController : public BasePlayer {
  ENGINE_KIND(BotController)
 public:
  // Squared horizontal distance below which a target in front is fired at.
  static constexpr float kFireRangeSqr = 3000.0f;
  static constexpr float kFireAngle = 10.0f;
  static constexpr float kTurnRate = 10.0f;  // pivot interpolation factor per second of step
  static constexpr const char* kDeathDropName = "死亡掉落医疗包";

  // The player controller declares these two as well, each kind listing its own fields; the
  // code that uses them is shared (combat/loadout.h).
  std::vector<engine::ObjectRef> weapons;  // one is drawn at start
  engine::Ref<engine::SpriteRenderer> face;

  template <class A>
  void fields(A& a) {
    BasePlayer::fields(a);
    a("weapons", weapons);
    a("face", face);
    a("currWeaapon", currWeaapon);
    a("enemy", enemy);
    a("NMA", NMA);
    a("child_zjk", child_zjk);
  }

  engine::Ref<Weapon> weapon() const { return currWeaapon; }
  engine::ObjectRef target() const { return enemy; }
  engine::ObjectRef pivot() const { return child_zjk; }
  DetectionVolume* detection() const { return detection_.get(); }
  std::optional<DropsType> currentWeaponKind() const override;

  void start() override;
  void update() override;
  // Target acquisition; takes the place of the base pickup contact, so bots never take pickups.
  void onTriggerEnter(engine::Collider& other) override;
  void onDestroy() override;

 private:
  // One fixed step of the hunt's routine; false ends it.
  bool Rotator();
  engine::Routine CheckFinalDestination();
  // Fires at the target at `there`, seen from `self` (both as the step read them), when the aim
  // points at it and it is near.
  void Shooting(const engine::GameObject& aim, engine::Vec3 self, engine::Vec3 there);
  void FinalDestinationGenerator();
  bool ownsObject(const engine::GameObject& o) const;

  engine::Ref<Weapon> currWeaapon;
  engine::ObjectRef enemy;
  engine::Ref<engine::NavMeshAgent> NMA;
  engine::ObjectRef child_zjk;
  engine::Ref<DetectionVolume> detection_;
  bool rotatorFirstStep_ = false;
  // What the body turn last read (the aim's heading, the body's parent's rotation) and wrote.
  engine::Quat lastHeading_{}, lastAbove_{}, lastBody_{};
  bool bodyTurned_ = false;
};
