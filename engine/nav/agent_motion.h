// The motion rules of one navigation agent, apart from any mesh or crowd: its path state, when
// it has arrived, how fast it may go so that it can brake in time, when it gives up a path that
// makes no headway, and which way it turns. The navigation system feeds it what the crowd did
// each frame and carries out what it decides (braking the crowd agent, asking for a path again,
// turning the object); tests feed it plain numbers.
//
//   Idle --request--> Requested --path found--> Walking --within stopping distance--> Arrived
//    ^                    ^                        |                                     |
//    +--- path failed, or no headway for 2 s ------+                                     |
//                         +---- pushed more than half a unit past stopping distance ----+
//
// A new request from any phase goes to Requested. While a request waits, or the crowd replans
// (Searching), the old path still counts (hasPath). An agent that wants to walk but has no
// place in a crowd (there is no mesh) is Waiting: it asks again once it is placed.
#pragma once

#include <functional>
#include <optional>

#include "../math/vec.h"

namespace engine {

// The agent's settings that the rules read (NavMeshAgent's fields of the same names).
struct MotionTuning {
  float speed = 3.5f;
  float acceleration = 8;
  float stoppingDistance = 0;
  float angularSpeed = 120;  // degrees per second
  bool updateRotation = true;
};

// The state of the crowd agent's move target.
enum class CrowdTarget { None, Pending, Failed, Valid };

// What the crowd did this frame.
struct MotionInput {
  float dt = 0;
  Vec3 position{};  // where the crowd put the agent
  Vec3 velocity{};  // the crowd's velocity
  CrowdTarget target = CrowdTarget::Valid;
  bool reachesEnd = true;  // the path ends at the destination; a cut one ends short of it
  Vec3 pathEnd{};          // where the path ends
  // The distance left along the next few corners; short of the truth when remainingExact is
  // false (the corners stop before the end).
  float remaining = 0;
  bool remainingExact = true;
  // The whole path's length, asked for only when the short figure says the end is near.
  std::function<float()> measureWhole;
};

struct MotionDecision {
  bool brake = false;     // stop dead: zero velocity and no move target in the crowd
  bool walkBack = false;  // ask again for a path to pathEnd()
  // Turn the object's yaw toward this heading by at most maxTurn degrees.
  std::optional<float> heading;
  float maxTurn = 0;
};

class AgentMotion {
 public:
  enum class Phase { Idle, Requested, Searching, Walking, Arrived, Waiting };

  // How close counts as there when the stopping distance is 0: the crowd slows down toward the
  // end of a path and would otherwise creep on for ever.
  static constexpr float kArrivalEpsilon = 0.05f;
  // An agent that has arrived and is pushed farther than this beyond its stopping distance
  // walks back.
  static constexpr float kResumeMargin = 0.5f;
  // An agent whose remaining distance has not shrunk by kHeadway for kStallSeconds (blocked by
  // others at a shared destination, say) gives up its path rather than push for ever.
  static constexpr float kHeadway = 0.05f;
  static constexpr float kStallSeconds = 2;

  Phase phase() const;
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  bool walking() const { return walking_; }
  bool queued() const { return queued_; }
  Vec3 velocity() const { return velocity_; }
  Vec3 pathEnd() const { return pathEnd_; }
  float remaining() const { return remaining_; }
  bool remainingExact() const { return remainingExact_; }

  // The distance from the end within which the agent has arrived.
  static float arrivalRadius(float stoppingDistance);
  // The speed the agent may have now: its own, or less near the end of its path so that its
  // acceleration can stop it at the stopping distance (the crowd itself slows down only within
  // two radii).
  float speedLimit(const MotionTuning& tuning) const;
  // Turns `current` toward `target` (degrees) by at most maxStep, the shorter way round.
  static float turnToward(float current, float target, float maxStep);

  // One frame of the rules, after the crowd moved.
  MotionDecision update(const MotionInput& in, const MotionTuning& tuning);

  // A path request for a point the mesh clamped to `end` joins the queue.
  void requested(Vec3 end);
  // The request leaves the queue (answered, withdrawn or dropped with the crowd).
  void requestTaken() { queued_ = false; }
  // A request could not be made again after placing: the agent stops wanting to walk.
  void requestRefused();
  // The search found a path; `straightLeft` is the straight distance to its end, a lower
  // bound until the crowd's corners give the figure.
  void pathFound(float straightLeft);
  // Replaces the estimate with the distance measured along the whole path (a cached figure,
  // so a reader may settle it).
  void settleRemaining(float exact) const;
  // The crowd braked the agent.
  void braked() { velocity_ = {}; }
  // Moved by other code: an agent with a path carries on from where it was put.
  void displaced();
  // The mesh went: the agent stands. One that was walking asks again with the next mesh.
  void meshLost();
  // No path, no motion (a request in the queue is left to its owner to withdraw).
  void reset();

 private:
  Vec3 velocity_{};
  Vec3 pathEnd_{};  // the clamped, reachable destination
  float bestRemaining_ = 1e30f;
  float stalledFor_ = 0;
  mutable float remaining_ = 0;
  mutable bool remainingExact_ = true;
  bool pathPending_ = false;
  bool hasPath_ = false;
  bool walking_ = false;  // a move request is active (pending or on its way)
  bool queued_ = false;   // waiting in the system's path requests
};

}  // namespace engine
