// Trigger volumes. A collider belongs to its object's layer (GameObject::layer); the scene's layer
// matrix decides which layers meet. Only pairs where at least one side is a trigger produce
// events, and never two colliders of the same object.
//
// Events (each fixed step, after bodies moved): a pair that overlaps now and did not at the
// previous step fires onTriggerEnter on every component of both objects (each gets the other
// collider); a pair that stopped overlapping fires onTriggerExit. A collider that is disabled,
// on an inactive object, or removed leaves the pair set without an event; when it is back, its
// overlaps fire "entered" at the next step.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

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
  Vec3 worldCenter() const;
  // Axis-aligned bounds in world space (boxes follow their object's yaw and scale).
  virtual void bounds(Vec3& min, Vec3& max) const;
  virtual bool overlaps(const Collider& other) const;

  void onEnable() override;
  void onDisable() override;
};

class SphereCollider : public Collider {
  ENGINE_KIND(SphereCollider)
 public:
  float radius = 0.5f;
  template <class A>
  void fields(A& a) {
    Collider::fields(a);
    a("radius", radius);
  }
  // Radius in world units (times the largest of the object's world scale axes).
  float worldRadius() const;
  void bounds(Vec3& min, Vec3& max) const override;
};

class BoxCollider : public Collider {
  ENGINE_KIND(BoxCollider)
 public:
  Vec3 size{1, 1, 1};
  template <class A>
  void fields(A& a) {
    Collider::fields(a);
    a("size", size);
  }
  void bounds(Vec3& min, Vec3& max) const override;
};

}  // namespace engine
