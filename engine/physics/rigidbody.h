// A moving body. Each fixed step: velocity += gravity (when used) and accumulated force / mass
// times the step; velocity *= max(0, 1 - drag * step); position += velocity * step. Forces
// pushed with addForce act over the next fixed step only (continuous-force mode). A kinematic
// body is moved by its owner only. Only enabled bodies on active objects move; a body switched
// off drops its pending force. A mass of zero or less takes no force (gravity still acts).
#pragma once

#include <cstddef>
#include <limits>

#include "../core/component.h"
#include "../math/vec.h"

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
    // A negative drag would speed the body up every step until it overflows.
    a("drag", drag, 0.0f, std::numeric_limits<float>::max());
    a("useGravity", useGravity);
    a("isKinematic", isKinematic);
  }
  // Continuous force: acts over the next fixed step, divided by the mass.
  void addForce(Vec3 force) { force_ += force; }
  Vec3 pendingForce() const { return force_; }
  void clearForce() { force_ = {}; }
  // One fixed step of the rule above (the physics system calls it for every moving body).
  void integrate(Vec3 gravity, float dt);

  static void describe(KindBuilder<Rigidbody>& k);

 private:
  friend class Physics;
  static void joinPhysics(Rigidbody& b, bool enabled);
  static constexpr size_t kUnregistered = static_cast<size_t>(-1);
  Vec3 force_{};
  size_t slot_ = kUnregistered;
};

}  // namespace engine
