// A navigation-mesh agent. The mesh lies in the floor plane (x-z); the agent moves its object in
// x and z every frame and keeps the object's height. Speed, acceleration, radius and stopping
// distance come from data and may change at any time (they apply from the next frame).
//
// States: an agent that never had a destination has no path, is not computing one, reports a
// remaining distance of 0 and stands still. setDestination makes the path pending until a frame
// of the navigation system searches it (the next one, or a few later when many agents ask at
// once); meanwhile the agent keeps to its old path. From then on the agent has a path until
// resetPath, a failed search, or its removal. A destination off the mesh is clamped to the
// nearest point on it, and an unreachable one to the nearest point it can reach. Placed off the
// mesh, the agent starts from the nearest point on it, and an object moved by other code
// restarts its agent from where it was put.
//
// Arrival: the agent slows down in time for its acceleration to stop it at the stopping
// distance. Once the remaining distance is at most the stopping distance (and at least within
// a few centimetres of the end for a stopping distance of 0, when it reports 0) the agent
// brakes at once: its velocity is exactly zero and it keeps its path. Pushed away from there by
// others it walks back. An agent that makes no headway toward its destination for 2 seconds
// (blocked by others standing on it, say) gives up: it stops and has no path.
//
// With updateRotation the object's yaw turns toward the direction of travel at angularSpeed
// degrees per second (its pitch and roll become 0); a standing agent does not turn.
#pragma once

#include "../core/component.h"
#include "../math/vec.h"
#include "agent_motion.h"

namespace engine {

class Navigation;
class NavCrowd;
class PathRequests;

class NavMeshAgent : public Component {
  ENGINE_KIND(NavMeshAgent)
 public:
  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second, for updateRotation
  float stoppingDistance = 0;
  float radius = 0.5f;
  bool updateRotation = true;
  // Radii data may give: the crowd's neighbour searches grow with the radius.
  static constexpr float kMinRadius = 0.01f;
  static constexpr float kMaxRadius = 20;

  template <class A>
  void fields(A& a) {
    a("speed", speed);
    a("acceleration", acceleration);
    a("angularSpeed", angularSpeed);
    a("stoppingDistance", stoppingDistance);
    a("radius", radius, kMinRadius, kMaxRadius);
    a("updateRotation", updateRotation);
  }

  // Asks for a path to the point; false when the agent is not enabled or there is no mesh to
  // walk (the agent then keeps its current state).
  bool setDestination(Vec3 target);
  // The point last given to setDestination, as given.
  Vec3 destination() const { return destination_; }
  bool pathPending() const { return motion_.pathPending(); }
  bool hasPath() const { return motion_.hasPath(); }
  // Distance left along the path; 0 without a path.
  float remainingDistance() const;
  Vec3 velocity() const { return motion_.velocity(); }
  // Drops the path and stops at once.
  void resetPath();

  static void describe(KindBuilder<NavMeshAgent>& k);

 private:
  friend class Navigation;
  static void joinNavigation(NavMeshAgent& a, bool enabled);
  void clearPathState();
  // The navigation system's parts keep the state below.
  friend class NavCrowd;
  friend class PathRequests;
  MotionTuning tuning() const {
    return {speed, acceleration, stoppingDistance, angularSpeed, updateRotation};
  }

  Navigation* navigation_ = nullptr;  // while registered; cleared by either side going away
  int registryIndex_ = -1;
  int crowdIndex_ = -1;
  Vec3 destination_{};
  AgentMotion motion_;
  float lastX_ = 0, lastZ_ = 0;  // the position written last, to notice moves by other code
  float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1;  // in the crowd
};

}  // namespace engine
