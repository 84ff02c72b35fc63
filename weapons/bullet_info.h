// The damage record carried by a projectile or an explosion and passed with every
// ReceiveDamage. `owner` is the shooting combatant's object; it may be gone when the record
// arrives. Copied by value.
#pragma once

#include <cstdint>

#include "engine/api/world.h"

struct BulletInfo {
  engine::ObjectRef owner;
  int32_t dmg = 0;
  template <class A>
  void fields(A& a) {
    a("owner", owner);
    a("dmg", dmg);
  }
};
