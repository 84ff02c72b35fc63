// The damage volume of an explosion (flash or grenade). Every combatant volume that enters it
// receives the thrower's damage record once per entry; the thrower is not spared.
#pragma once

#include "engine/api/world.h"
#include "weapons/bullet_info.h"
#include "weapons/drops_type.h"

class GrenadeDamageSphere : public engine::Component {
  ENGINE_KIND(GrenadeDamageSphere)
 public:
  BulletInfo _bulletInfo;
  // The kind of the projectile that exploded, set with the record; for the match statistics
  // only, so it is no scene setting.
  DropsType weaponType = DropsType::grenade;

  template <class A>
  void fields(A& a) {
    a("_bulletInfo", _bulletInfo);
  }
  void onTriggerEnter(engine::Collider& other) override;
};
