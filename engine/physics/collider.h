// Trigger volumes. A collider belongs to its object's layer (GameObject::layer); the scene's layer
// matrix decides which layers meet. Only pairs where at least one side is a trigger produce
// events, and never two colliders of the same object.
//
// Events (each fixed step, after bodies moved): a pair that overlaps now and did not at the
// previous step fires onTriggerEnter on every component of both objects (each gets the other
// collider); a pair that stopped overlapping fires onTriggerExit. A collider that is disabled,
// on an inactive object, or removed leaves the pair set without an event; when it is back, its
// overlaps fire "entered" at the next step.
//
// Volumes: spheres scale with the largest world scale axis; boxes follow their object's full
// world rotation and scale per axis. A bare Collider is a point at its center.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "../core/component.h"
#include "../core/game_object.h"
#include "../math/vec.h"
#include "shape.h"

namespace engine {

class Collider : public Component {
  ENGINE_KIND(Collider)
 public:
  bool isTrigger = false;
  Vec3 center{};  // in the object's local space

  template <class A>
  void fields(A& a) {
    a("isTrigger", isTrigger);
    a("center", center);
  }
  // Tag and layer of the collider's object.
  const std::string& tag() const { return gameObject().tag(); }
  bool compareTag(std::string_view t) const { return gameObject().compareTag(t); }
  int layer() const { return gameObject().layer(); }
  Vec3 worldCenter() const;
  // The volume in world space as it is now.
  virtual ColliderShape worldShape() const;
  // Axis-aligned bounds in world space.
  void bounds(Vec3& min, Vec3& max) const;
  // Whether the two volumes overlap now (geometry only: no trigger, layer or enabled rules).
  bool overlaps(const Collider& other) const;

  // Whether the physics system counts this collider now, and the number it was registered
  // under (new at every registration, so a pair of an earlier registration is told apart).
  bool registered() const { return slot_ != kUnregistered; }
  uint64_t serial() const { return serial_; }

  static void describe(KindBuilder<Collider>& k);

 private:
  friend class Physics;
  static void joinPhysics(Collider& c, bool enabled);
  static constexpr size_t kUnregistered = static_cast<size_t>(-1);
  uint64_t serial_ = 0;          // registration number, new at every registration
  size_t slot_ = kUnregistered;  // index in the physics registry
};

// Bounds of a volume's radius and size in data: a negative one cannot hold anything.
inline constexpr float kMaxExtent = std::numeric_limits<float>::max();

class SphereCollider : public Collider {
  ENGINE_KIND(SphereCollider)
 public:
  float radius = 0.5f;
  template <class A>
  void fields(A& a) {
    Collider::fields(a);
    a("radius", radius, 0.0f, kMaxExtent);
  }
  // Radius in world units (times the largest of the object's world scale axes).
  float worldRadius() const;
  ColliderShape worldShape() const override;
};

class BoxCollider : public Collider {
  ENGINE_KIND(BoxCollider)
 public:
  Vec3 size{1, 1, 1};
  template <class A>
  void fields(A& a) {
    Collider::fields(a);
    a("size", size, 0.0f, kMaxExtent);
  }
  ColliderShape worldShape() const override;

 private:
  // The axes and the bounds' reach last worked out, with the rotation, scale and size they came
  // from: a box that only moves (a walking combatant) reuses them, the same to the bit.
  struct Orientation {
    Quat rotation;
    Vec3 scale, size;
    Vec3 axes[3];
    Vec3 reach;
    bool known = false;
  };
  mutable Orientation orientation_;
};

}  // namespace engine
