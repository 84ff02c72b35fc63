/*
 * Decides from plain numbers whether an agent walks, brakes, walks back or turns, and keeps the
 * path flags and distances those decisions rest on. The event methods such as requested and
 * pathFound change the flags; update then takes one frame of crowd results in a fixed order:
 * pending state, arrival or stall, push-back, heading. The distance it stores is what speedLimit
 * turns into a braking speed.
 */
#include "engine/nav/agent_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"
#include "engine/nav/floor_geometry.h"

namespace engine {

namespace {

// Signed difference b - a of two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b) {
  // fmod keeps the sign of b - a: from 350 to 10 it gives -340, which the wrap below makes 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

AgentMotion::Phase AgentMotion::phase() const {
  // Tested first, since requested() also sets walking_ and pathPending_ and would otherwise read
  // as Searching.
  if (queued_) return Phase::Requested;
  if (walking_ && pathPending_) return Phase::Searching;
  if (walking_) return hasPath_ ? Phase::Walking : Phase::Waiting;
  return hasPath_ ? Phase::Arrived : Phase::Idle;
}

float AgentMotion::arrivalRadius(float stoppingDistance) {
  return std::max(stoppingDistance, kArrivalEpsilon);
}

float AgentMotion::speedLimit(const MotionTuning& tuning) const {
  float speed = std::max(0.0f, tuning.speed);
  if (!walking_) return speed;
  float left = remaining_ - std::max(0.0f, tuning.stoppingDistance);
  // From v * v = 2 * a * d: with acceleration 8 and 0.25 left the limit is 2. Clamping left keeps
  // the root real inside the stopping distance.
  float brake = std::sqrt(2 * std::max(0.0f, tuning.acceleration) * std::max(0.0f, left));
  return std::min(speed, brake);
}

float AgentMotion::turnToward(float current, float target, float maxStep) {
  float diff = deltaAngle(current, target);
  return std::abs(diff) <= maxStep ? target : current + (diff > 0 ? maxStep : -maxStep);
}

MotionDecision AgentMotion::update(const MotionInput& in, const MotionTuning& tuning) {
  MotionDecision out;
  velocity_ = in.velocity;
  const float stopAt = arrivalRadius(tuning.stoppingDistance);
  if (walking_) pathPending_ = queued_ || in.target == CrowdTarget::Pending;
  if (walking_ && !queued_) {
    if (in.target == CrowdTarget::Failed) {
      walking_ = false;
      hasPath_ = false;
      remaining_ = 0;
      remainingExact_ = true;
      out.brake = true;
      velocity_ = {};
    } else if (!pathPending_) {
      hasPath_ = true;
      pathEnd_ = in.pathEnd;
    }
    // A cut path does not end at the destination: no arriving before the crowd extends it.
    if (hasPath_ && walking_ && in.target == CrowdTarget::Valid && in.reachesEnd) {
      float d = in.remaining;
      bool exact = in.remainingExact;
      // The short figure is a lower bound, so a value above stopAt already rules out arrival
      // without measuring.
      if (!exact && d <= stopAt) {
        if (in.measureWhole) d = in.measureWhole();
        exact = true;
      }
      remaining_ = d;
      remainingExact_ = exact;
      // The best moves only by more than kHeadway, so creeping can still add up to headway: from
      // 5, 4.97 counts as stalled but 4.94 does not.
      if (d < bestRemaining_ - kHeadway) {
        bestRemaining_ = d;
        stalledFor_ = 0;
      } else {
        stalledFor_ += in.dt;
      }
      if (exact && d <= stopAt) {
        walking_ = false;
        out.brake = true;
        velocity_ = {};
      } else if (stalledFor_ >= kStallSeconds) {
        out.brake = true;
        reset();
      }
    }
  }
  if (!walking_ && hasPath_) {
    // Arrived (or braked): the distance left to the end, which is within stopping distance.
    float d = flatDistance(in.position, pathEnd_);
    remaining_ = d < kArrivalEpsilon ? 0 : d;
    remainingExact_ = true;
    // Pushed away by others: walk back.
    if (d > stopAt + kResumeMargin) out.walkBack = true;
  }
  if (tuning.updateRotation && in.dt > 0) {
    float vx = velocity_.x, vz = velocity_.z;
    // A standing agent keeps its heading.
    if (vx * vx + vz * vz > 1e-6f) {
      // x goes first because yaw 0 faces +z: a velocity along +x gives 90.
      out.heading = mathf::atan2Deg(vx, vz);
      out.maxTurn = std::max(0.0f, tuning.angularSpeed) * in.dt;
    }
  }
  return out;
}

void AgentMotion::requested(Vec3 end) {
  pathEnd_ = end;
  queued_ = true;
  walking_ = true;
  pathPending_ = true;
  // Makes the first measured distance count as headway, however long the new path is.
  bestRemaining_ = 1e30f;
  stalledFor_ = 0;
}

void AgentMotion::requestRefused() {
  walking_ = false;
  pathPending_ = false;
}

void AgentMotion::pathFound(float straightLeft) {
  walking_ = true;
  remaining_ = straightLeft;
  remainingExact_ = false;
}

void AgentMotion::settleRemaining(float exact) const {
  remaining_ = exact;
  remainingExact_ = true;
}

void AgentMotion::displaced() {
  // An arrived agent counts as walking again, so placing it anew requests a path.
  if (hasPath_) walking_ = true;
}

void AgentMotion::meshLost() {
  // walking_ stays set, which is what makes the next placing ask again.
  velocity_ = {};
  pathPending_ = false;
  hasPath_ = false;
  remaining_ = 0;
  remainingExact_ = true;
}

void AgentMotion::reset() {
  velocity_ = {};
  remaining_ = 0;
  remainingExact_ = true;
  pathPending_ = false;
  hasPath_ = false;
  walking_ = false;
}

}  // namespace engine
