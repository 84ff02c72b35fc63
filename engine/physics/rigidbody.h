// A moving body. Each fixed step: velocity += gravity (when used) and accumulated force / mass
// times the step; velocity *= max(0, 1 - drag * step); position += velocity * step. Forces
// pushed with addForce act over the next fixed step only (continuous-force mode). A kinematic
// body is moved by its owner only.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class Rigidbody : public Component {
  ENGINE_KIND(Rigidbody)
 public:
  Vec3 velocity{};
  float mass = 1;
  float drag = 0;
  bool useGravity = false;
  bool isKinematic = false;

  template <class A>
  void fields(A& a) {
    a("velocity", velocity);
    a("mass", mass);
    a("drag", drag);
    a("useGravity", useGravity);
    a("isKinematic", isKinematic);
  }
  // Continuous force: acts over the next fixed step, divided by the mass.
  void addForce(Vec3 force) { force_ += force; }
  Vec3 pendingForce() const { return force_; }
  void clearForce() { force_ = {}; }

 private:
  Vec3 force_{};
};

}  // namespace engine
