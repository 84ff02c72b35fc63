#include "engine/nav/nav_crowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/nav/floor_geometry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/path_requests.h"

namespace engine {

namespace {

// The narrowest crowd made: Detour's grid cells must have a size.
constexpr float kMinCrowdRadius = 0.5f;

// The radius the crowd gives the agent (a negative or NaN one counts as 0).
float widthOf(const NavMeshAgent& a) { return std::max(0.0f, a.radius); }

// A written position that differs by more than this was moved by other code.
constexpr float kMovedEpsilon = 1e-3f;

CrowdTarget targetOf(unsigned char state) {
  switch (state) {
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      return CrowdTarget::Pending;
    case DT_CROWDAGENT_TARGET_FAILED:
      return CrowdTarget::Failed;
    case DT_CROWDAGENT_TARGET_VALID:
      return CrowdTarget::Valid;
    default:
      return CrowdTarget::None;
  }
}

// Distance along the path from the agent: through the crowd's next corners, then straight to
// the end when the corners stop short of it.
float cornerDistance(const dtCrowdAgent& ag, bool& exact) {
  const float* end = ag.corridor.getTarget();
  float d = 0;
  const float* prev = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    d += flatDistance(prev, &ag.cornerVerts[i * 3]);
    prev = &ag.cornerVerts[i * 3];
  }
  exact = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (ag.ncorners == 0 || !exact) d += flatDistance(prev, end);
  return d;
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, PathRequests& requests, const NavBakeSettings& bake)
    : mesh_(mesh), requests_(requests), bake_(bake) {}

void NavCrowd::enlist(NavMeshAgent& a) {
  a.registryIndex_ = static_cast<int>(agents_.size());
  agents_.push_back(&a);
  a.clearPathState();
  place(a);
}

void NavCrowd::dismiss(NavMeshAgent& a) {
  takeOut(a);
  int i = a.registryIndex_;
  if (i >= 0 && i < static_cast<int>(agents_.size()) && agents_[i] == &a) {
    agents_[i] = agents_.back();
    agents_[i]->registryIndex_ = i;
    agents_.pop_back();
  }
  a.registryIndex_ = -1;
}

void NavCrowd::resize(int count) {
  int want = std::max({count, 1, static_cast<int>(agents_.size())});
  if (want == capacity_) return;
  if (crowd_)
    moveTo(want);
  else
    capacity_ = want;
}

// Detour's neighbour grid has cells of three times the largest radius and room for four
// entries per agent: enough only while no agent is wider than that radius (an agent covers at
// most two cells a side then). A wider agent would overflow the pool and silently drop out of
// every neighbour query, so the crowd is sized from its agents and made anew when a wider one
// comes (see place and syncParams).
void NavCrowd::makeCrowd() {
  radius_ = std::max({radius_, kMinCrowdRadius, bake_.agentRadius});
  for (const NavMeshAgent* a : agents_) radius_ = std::max(radius_, widthOf(*a));
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(capacity_, radius_, mesh_.detour())) crowd_.reset();
}

bool NavCrowd::fits(const NavMeshAgent& a) const { return widthOf(a) <= radius_; }

void NavCrowd::moveTo(int newCapacity) {
  struct Saved {
    NavMeshAgent* agent;
    bool inCrowd;
    float vel[3];
  };
  std::vector<Saved> saved;
  saved.reserve(agents_.size());
  for (NavMeshAgent* a : agents_) {
    Saved s{a, a->crowdIndex_ >= 0, {0, 0, 0}};
    if (s.inCrowd) std::memcpy(s.vel, crowd_->getAgent(a->crowdIndex_)->vel, sizeof s.vel);
    saved.push_back(s);
  }
  capacity_ = newCapacity;
  requests_.clear();
  makeCrowd();
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  if (!crowd_) return;
  for (const Saved& s : saved) place(*s.agent, s.inCrowd ? s.vel : nullptr);
}

void NavCrowd::rebuild() {
  requests_.clear();
  capacity_ = std::max(capacity_, static_cast<int>(agents_.size()));
  makeCrowd();
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  if (!crowd_) return;
  for (NavMeshAgent* a : agents_) place(*a);
}

void NavCrowd::release() { crowd_.reset(); }

void NavCrowd::drop() {
  requests_.clear();
  crowd_.reset();
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->motion_.meshLost();
  }
}

dtCrowdAgentParams crowdAgentParams(float radius, float acceleration, float maxSpeed,
                                    float height) {
  dtCrowdAgentParams p{};
  const float r = std::max(0.0f, radius);
  p.radius = r;
  p.height = height;
  p.maxAcceleration = std::max(0.0f, acceleration);
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = std::max(r, 0.1f) * 12;
  p.pathOptimizationRange = std::max(r, 0.1f) * 30;
  p.separationWeight = 2;
  // No velocity-sampling avoidance: it treats the mesh border as an obstacle too and so never
  // lets an agent reach a point on it (a clamped destination), and it is most of the crowd's
  // cost. Agents still keep apart by separation and collision resolution.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                  DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

dtCrowdAgentParams NavCrowd::paramsFor(const NavMeshAgent& a, float maxSpeed) const {
  return crowdAgentParams(a.radius, a.acceleration, maxSpeed, bake_.agentHeight);
}

// Puts a registered agent into the crowd at its object's position; asks again for its
// destination if it was walking. A full crowd doubles first.
void NavCrowd::place(NavMeshAgent& a, const float* velocity) {
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  if (!crowd_) return;
  if (!fits(a)) {
    moveTo(capacity_);  // wider than the crowd was made for: every agent moves to a wider one
    return;
  }
  Vec3 pos = a.gameObject().position();
  NavMesh::Nearest start = mesh_.nearest(pos);
  if (!start.ref) return;
  dtCrowdAgentParams params = paramsFor(a, std::max(0.0f, a.speed));
  int idx = crowd_->addAgent(start.point, &params);
  if (idx < 0) {
    moveTo(std::max(capacity_ * 2, static_cast<int>(agents_.size()) + 1));
    if (a.crowdIndex_ >= 0 || !crowd_) return;  // moving the crowd placed it
    idx = crowd_->addAgent(start.point, &params);
    if (idx < 0) return;
  }
  a.crowdIndex_ = idx;
  a.appliedSpeed_ = params.maxSpeed;
  a.appliedAcceleration_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  // The object moves onto the mesh with the next frame; until then it stands where it was put.
  a.lastX_ = pos.x;
  a.lastZ_ = pos.z;
  if (velocity) std::memcpy(crowd_->getEditableAgent(idx)->vel, velocity, sizeof(float) * 3);
  if (a.motion_.walking() && !requestPath(a, a.destination_)) a.motion_.requestRefused();
}

void NavCrowd::takeOut(NavMeshAgent& a) {
  requests_.withdraw(a);
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

bool NavCrowd::placed(const NavMeshAgent& a) const { return crowd_ && a.crowdIndex_ >= 0; }

bool NavCrowd::requestPath(NavMeshAgent& a, Vec3 target) {
  if (!placed(a)) return false;
  return requests_.enqueue(a, target, mesh_);
}

void NavCrowd::stop(NavMeshAgent& a) {
  if (!placed(a)) return;
  crowd_->resetMoveTarget(a.crowdIndex_);
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  for (float* v : {ag->vel, ag->nvel, ag->dvel}) v[0] = v[1] = v[2] = 0;
  a.motion_.braked();
}

void NavCrowd::syncPlacement(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) {
    place(a);
    return;
  }
  Vec3 p = a.gameObject().position();
  if (std::abs(p.x - a.lastX_) <= kMovedEpsilon && std::abs(p.z - a.lastZ_) <= kMovedEpsilon)
    return;
  const float* vel = crowd_->getAgent(a.crowdIndex_)->vel;
  float keep[3] = {vel[0], vel[1], vel[2]};
  a.motion_.displaced();
  takeOut(a);
  place(a, keep);
}

void NavCrowd::syncParams(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return;
  const float maxSpeed = a.motion_.speedLimit(a.tuning());
  if (maxSpeed == a.appliedSpeed_ && a.acceleration == a.appliedAcceleration_ &&
      a.radius == a.appliedRadius_)
    return;
  if (!fits(a)) {
    moveTo(capacity_);
    return;
  }
  dtCrowdAgentParams params = paramsFor(a, maxSpeed);
  crowd_->updateAgentParameters(a.crowdIndex_, &params);
  a.appliedSpeed_ = maxSpeed;
  a.appliedAcceleration_ = a.acceleration;
  a.appliedRadius_ = a.radius;
}

void NavCrowd::update(float dt) {
  if (crowd_) crowd_->update(dt, nullptr);
}

MotionInput NavCrowd::readOut(NavMeshAgent& a) {
  const dtCrowdAgent& ag = *crowd_->getAgent(a.crowdIndex_);
  GameObject& o = a.gameObject();
  Vec3 p = o.position();
  p.x = ag.npos[0];
  p.z = ag.npos[2];
  o.setPosition(p);
  a.lastX_ = p.x;
  a.lastZ_ = p.z;

  MotionInput in;
  in.position = {ag.npos[0], ag.npos[1], ag.npos[2]};
  in.velocity = {ag.vel[0], ag.vel[1], ag.vel[2]};
  in.target = targetOf(ag.targetState);
  in.reachesEnd = ag.corridor.getLastPoly() == ag.targetRef;
  const float* end = ag.corridor.getTarget();
  in.pathEnd = {end[0], end[1], end[2]};
  in.remaining = cornerDistance(ag, in.remainingExact);
  in.measureWhole = [this, &a] { return wholePathLength(a); };
  return in;
}

const dtCrowdAgent& NavCrowd::crowdAgent(const NavMeshAgent& a) const {
  return *crowd_->getAgent(a.crowdIndex_);
}

void NavCrowd::follow(NavMeshAgent& a, const dtPolyRef* path, int count, const float* corridorEnd,
                      dtPolyRef targetRef, const float* targetPos) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  ag->corridor.setCorridor(corridorEnd, path, count);
  ag->boundary.reset();
  ag->partial = false;
  ag->targetRef = targetRef;
  std::memcpy(ag->targetPos, targetPos, sizeof ag->targetPos);
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
}

std::vector<int> NavCrowd::neighbourSlots(const NavMeshAgent& a) const {
  // Detour numbers neighbours by their place among the active agents, in slot order.
  std::vector<int> active;
  for (int i = 0; i < crowd_->getAgentCount(); ++i)
    if (crowd_->getAgent(i)->active) active.push_back(i);
  const dtCrowdAgent& ag = crowdAgent(a);
  std::vector<int> slots;
  for (int i = 0; i < ag.nneis; ++i)
    if (ag.neis[i].idx >= 0 && ag.neis[i].idx < static_cast<int>(active.size()))
      slots.push_back(active[ag.neis[i].idx]);
  return slots;
}

float NavCrowd::wholePathLength(const NavMeshAgent& a) const {
  const dtCrowdAgent& ag = *crowd_->getAgent(a.crowdIndex_);
  return mesh_.pathLength(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                          ag.corridor.getPathCount());
}

}  // namespace engine
