// A navigation-mesh agent. The mesh lies in the floor plane (x-z); the agent moves its object in
// x and z every frame and keeps the object's height. Speed, acceleration and stopping distance
// come from data. An agent that never had a destination has no path, is not computing one,
// reports a remaining distance of 0 and stands still. Placed off the mesh, it starts from the
// nearest point on it; a destination off the mesh is clamped to the nearest point on it.
// With updateRotation the object turns toward its direction of travel.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class NavMeshAgent : public Component {
  ENGINE_KIND(NavMeshAgent)
 public:
  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second, for updateRotation
  float stoppingDistance = 0;
  float radius = 0.5f;
  bool updateRotation = true;

  template <class A>
  void fields(A& a) {
    a("speed", speed);
    a("acceleration", acceleration);
    a("angularSpeed", angularSpeed);
    a("stoppingDistance", stoppingDistance);
    a("radius", radius);
    a("updateRotation", updateRotation);
  }

  // Asks for a path to the point; false when there is no mesh to walk.
  bool setDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  // Distance left along the path; 0 without a path.
  float remainingDistance() const { return remaining_; }
  Vec3 velocity() const { return velocity_; }
  void resetPath();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Navigation;
  int crowdIndex_ = -1;
  Vec3 destination_{};
  Vec3 velocity_{};
  float remaining_ = 0;
  bool pathPending_ = false;
  bool hasPath_ = false;
};

}  // namespace engine
