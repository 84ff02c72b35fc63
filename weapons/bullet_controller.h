// A projectile from a weapon's pool. It rests inactive under its home (its parent in the
// weapon's tree) until the weapon launches it; it then flies detached for its lifetime, hits the
// first "Player" volume it enters with its damage record, and comes home. Projectiles of
// thrown weapons (flash, grenade) explode when their flight ends, however it ends.
#pragma once

#include "engine/api/physics.h"
#include "engine/api/render.h"
#include "engine/api/world.h"
#include "weapons/bullet_info.h"
#include "weapons/drops_type.h"

class BulletController : public engine::Component {
  ENGINE_KIND(BulletController)
 public:
  BulletInfo _bulletInfo;  // owner fixed at creation, dmg set by the weapon at each launch
  DropsType weaponType = DropsType::pistol;
  engine::Ref<engine::Rigidbody> rb;
  engine::ObjectRef selfObject;
  engine::Color bulletColor = engine::Color::white();

  template <class A>
  void fields(A& a) {
    a("_bulletInfo", _bulletInfo);
    a("weaponType", weaponType);
    a("bulletColor", bulletColor);
  }

  // Creation: remember home and owner, then rest.
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

  // The flight: started by name ("Timer") by the weapon at launch.
  engine::Routine Timer(float t);
  engine::ObjectRef home() const { return sp; }

 private:
  void HideBullet();
  void Boom(DropsType type, BulletInfo info);
  bool explodes() const {
    return weaponType == DropsType::flash || weaponType == DropsType::grenade;
  }

  engine::ObjectRef sp;
  engine::Ref<engine::SpriteRenderer> sr;
};
