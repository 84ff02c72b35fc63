/*
 * Passes the stored damage record to deliverHit for each entering collider tagged Player and
 * ignores other colliders.
 */
#include "weapons/grenade_damage_sphere.h"

#include "engine/api/physics.h"
#include "engine/api/world.h"
#include "weapons/hit_delivery.h"

ENGINE_REGISTER(GrenadeDamageSphere, engine::Component)

void GrenadeDamageSphere::onTriggerEnter(engine::Collider& other) {
  if (!other.compareTag("Player")) return;
  deliverHit(other.gameObject(), _bulletInfo, weaponType);
}
