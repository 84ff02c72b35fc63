/*
 * Turns a collider's object placement into a world-space shape, and adds it to or removes it from
 * the physics system as it is enabled or disabled. Shapes are worked out on request from the
 * current placement; bounds() and overlaps() go through the virtual worldShape(), so a new volume
 * need only override that. Boxes alone keep a result between calls, updated inside a const method.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"
#include "engine/physics/physics.h"

namespace engine {

ENGINE_REGISTER(Collider, Component)
ENGINE_REGISTER(SphereCollider, Collider)
ENGINE_REGISTER(BoxCollider, Collider)

Vec3 Collider::worldCenter() const { return gameObject().transformPoint(center); }

ColliderShape Collider::worldShape() const { return ColliderShape::point(worldCenter()); }

void Collider::bounds(Vec3& min, Vec3& max) const {
  ColliderShape s = worldShape();
  min = s.min;
  max = s.max;
}

bool Collider::overlaps(const Collider& other) const {
  return engine::overlaps(worldShape(), other.worldShape());
}

void Collider::describe(KindBuilder<Collider>& k) { k.systemHook<&Collider::joinPhysics>(); }

void Collider::joinPhysics(Collider& c, bool enabled) {
  // Disabling only looks the system up: where none is found there is nothing to leave.
  if (enabled)
    WorldInternals::system<Physics>(c.world()).add(&c);
  else if (Physics* physics = WorldInternals::findSystem<Physics>(c.world()))
    physics->remove(&c);
}

namespace {
// Takes magnitudes, so a mirrored scale of (-3, 1, 2) gives 3, not 2.
float largestAxis(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
// Stricter than ==: 0 and -0 differ, which costs at most a recomputation.
bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

float SphereCollider::worldRadius() const {
  return radius * largestAxis(gameObject().lossyScale());
}

// One walk up the tree for the centre and the scale (and, for a box, the rotation).
ColliderShape SphereCollider::worldShape() const {
  const GameObject::Placement p = gameObject().worldPlacement();
  return ColliderShape::sphere(p.apply(center), radius * largestAxis(p.scale));
}

ColliderShape BoxCollider::worldShape() const {
  const GameObject::Placement p = gameObject().worldPlacement();
  // Size (2, 1, 1) under scale (3, 1, 1) gives half extents (3, 0.5, 0.5).
  const Vec3 half = scale(size, p.scale) * 0.5f;
  Orientation& o = orientation_;
  if (!o.known || !sameBits(o.rotation, p.rotation) || !sameBits(o.scale, p.scale) ||
      !sameBits(o.size, size)) {
    const Quat q = p.rotation;
    o = {q, p.scale, size, {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()}, {}, true};
    // Filled in second because it reads the axes just stored.
    o.reach = ColliderShape::boxReach(half, o.axes);
  }
  return ColliderShape::box(p.apply(center), half, o.axes, o.reach);
}

}  // namespace engine
