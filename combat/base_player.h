// What every combatant shares, the human player's and each bot's: health held in a health bar,
// the reaction to a damage record (death, kill credit, kill message, the end of the human
// player's life), kill credit with experience and levels, and the human player's contact with
// pickups. A combatant dies once: damage that arrives after its death, before its removal takes
// effect at the end of the frame, changes nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/api/render.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "weapons/bullet_info.h"
#include "weapons/drops_type.h"
#include "weapons/hit_target.h"

class BasePlayer : public engine::Component, public HitTarget {
  ENGINE_KIND(BasePlayer)
 public:
  static constexpr int32_t kExpPerKill = 100;
  static constexpr int32_t kHealthPerLevel = 100;
  static constexpr int32_t kHealthPack = 100;

  bool isPlayer = false;
  engine::Ref<engine::HealthBar> hpSld;
  int32_t level = 1;
  int32_t exp = 100;
  // Where the roster last listed this combatant: a hint, checked before use, so that a kill
  // need not look through the whole roster.
  size_t rosterIndex = SIZE_MAX;
  engine::Ref<engine::TextMesh> TimerGrenade;
  engine::Ref<engine::TextMesh> nik;
  engine::Ref<engine::TextMesh> lvl;
  engine::ObjectRef container;
  engine::ObjectRef dropObject;
  DropsType dropType = DropsType::pistol;

  template <class A>
  void fields(A& a) {
    a("isPlayer", isPlayer);
    a("canCreateInfo", canCreateInfo);
    a("hpSld", hpSld);
    a("level", level);
    a("exp", exp);
    a("TimerGrenade", TimerGrenade);
    a("nik", nik);
    a("lvl", lvl);
    a("container", container);
    a("dropObject", dropObject);
    a("dropType", dropType);
  }
  static void describe(engine::KindBuilder<BasePlayer>& k);

  // Health is the bar's value, truncated; writes are clamped by the bar to its range.
  int32_t HP() const;
  void setHP(int32_t value);
  // Adds to the health without overflowing.
  void addHP(int64_t delta);

  void ReceiveDamage(BulletInfo info);
  // Cumulative experience needed to hold level `lvl`.
  static int32_t GetExp(int32_t lvl);

  bool isDead() const override { return dead_; }
  std::optional<double> firstHitTime() const override { return firstHit_; }
  bool canCreateKillInfo() const { return canCreateInfo; }
  // The kind of the weapon in hand, for kill statistics; none when the combatant has none.
  virtual std::optional<DropsType> currentWeaponKind() const { return std::nullopt; }

  virtual void PickUpDrops() {}
  virtual engine::Routine ChangeWeaponInSlot();

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 protected:
  void AddScore();

 private:
  void levelUp();

  bool canCreateInfo = true;
  bool dead_ = false;
  std::optional<double> firstHit_;
};
