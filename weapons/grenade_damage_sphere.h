// The damage volume of an explosion (flash or grenade). Every combatant volume that enters it
// receives the thrower's damage record once per entry; the thrower is not spared.
#pragma once

#include "combat/bullet_info.h"
#include "engine/api/world.h"

class GrenadeDamageSphere : public engine::Component {
  ENGINE_KIND(GrenadeDamageSphere)
 public:
  BulletInfo _bulletInfo;

  template <class A>
  void fields(A& a) {
    a("_bulletInfo", _bulletInfo);
  }
  void onTriggerEnter(engine::Collider& other) override;
};
