// A pickup lying on the arena floor (tag "drops"). It tells the combatant what it is; taking it
// is the combatant's business. A pickup nobody takes removes itself after 10 seconds of game
// time and tells the match, which lowers its pickup count by one.
#pragma once

#include "engine/api/world.h"
#include "weapons/drops_type.h"

class DropController : public engine::Component {
  ENGINE_KIND(DropController)
 public:
  static constexpr float kLifetime = 10.0f;

  DropsType dropType = DropsType::pistol;

  template <class A>
  void fields(A& a) {
    a("dropType", dropType);
  }
  static void describe(engine::KindBuilder<DropController>& k);

  void awake() override;

 private:
  engine::Routine Expiry();
  void SelfDestroy();
};
