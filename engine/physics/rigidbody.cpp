/*
 * Advances a body by one fixed step and ties its registration with the physics system to its
 * enabled state.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"
#include "engine/physics/physics.h"

namespace engine {

ENGINE_REGISTER(Rigidbody, Component)

void Rigidbody::integrate(Vec3 gravity, float dt) {
  Vec3 accel = useGravity ? gravity : Vec3{};
  // A non-positive mass would turn the push into infinities; such a body ignores forces.
  if (mass > 0) accel += force_ / mass;
  // Cleared before the kinematic return, so forces pushed on a kinematic body cannot pile up.
  force_ = {};
  if (isKinematic) return;
  velocity += accel * dt;
  // The clamp makes heavy drag stop the body instead of reversing it: drag 3 over a 0.5 step gives
  // -0.5, taken as 0.
  velocity *= std::max(0.0f, 1.0f - drag * dt);
  GameObject& o = gameObject();
  o.setPosition(o.position() + velocity * dt);
}

void Rigidbody::describe(KindBuilder<Rigidbody>& k) { k.systemHook<&Rigidbody::joinPhysics>(); }

void Rigidbody::joinPhysics(Rigidbody& b, bool enabled) {
  if (enabled) {
    WorldInternals::system<Physics>(b.world()).addBody(&b);
    return;
  }
  b.force_ = {};
  if (Physics* physics = WorldInternals::findSystem<Physics>(b.world())) physics->removeBody(&b);
}

}  // namespace engine
