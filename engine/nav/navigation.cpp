#include "engine/nav/navigation.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_agent.h"

namespace engine {

namespace {

constexpr float kFloorY = 0;
// How close counts as there when the stopping distance is 0: the crowd slows down toward the
// end of a path and would otherwise creep on for ever.
constexpr float kArrivalEpsilon = 0.05f;
// A written position that differs by more than this was moved by other code.
constexpr float kMovedEpsilon = 1e-3f;
// An agent that has arrived and is pushed farther than this beyond its stopping distance walks
// back.
constexpr float kResumeMargin = 0.5f;
// An agent whose remaining distance has not shrunk by kHeadway for kStallSeconds (blocked by
// others at a shared destination, say) gives up its path rather than push for ever.
constexpr float kHeadway = 0.05f;
constexpr float kStallSeconds = 2;
constexpr int kQueryNodes = 2048;
constexpr int kMaxStraightPath = 256;
constexpr int kCorridorPolys = 255;  // the crowd's corridors hold fewer than 256
constexpr int kPathsPerFrame = 32;

struct MeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

bool sameArena(const ArenaSettings& a, const ArenaSettings& b) {
  if (a.cellSize != b.cellSize || a.outline != b.outline) return false;
  if (a.obstacles.size() != b.obstacles.size()) return false;
  for (size_t i = 0; i < a.obstacles.size(); ++i)
    if (!(a.obstacles[i].center == b.obstacles[i].center) ||
        !(a.obstacles[i].size == b.obstacles[i].size))
      return false;
  return true;
}

float flatDistance(const float* a, const float* b) {
  float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

bool isPending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Signed difference b - a of two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

struct Navigation::Impl {
  NavBakeSettings bake;
  int capacity = 128;
  double buildSeconds = 0;

  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  dtQueryFilter filter;
  int polygons = 0;
  float bmin[3]{}, bmax[3]{};

  // The last mesh built, kept so that loading the same arena again costs nothing.
  std::optional<ArenaSettings> cachedArena;
  NavBakeSettings cachedBake;
  std::vector<unsigned char> cachedBytes;
  int cachedPolygons = 0;
  float cachedBmin[3]{}, cachedBmax[3]{};

  std::vector<NavMeshAgent*> agents;  // registration order
  // Agents waiting for a path, first come first served, kPathsPerFrame each frame.
  std::deque<NavMeshAgent*> requests;
  std::array<dtPolyRef, kCorridorPolys> pathBuffer;

  struct Nearest {
    dtPolyRef ref = 0;
    float point[3]{};
  };

  Nearest nearest(Vec3 p) const {
    Nearest out;
    if (!query) return out;
    const float center[3] = {p.x, kFloorY, p.z};
    const float nearBox[3] = {2, 2, 2};
    query->findNearestPoly(center, nearBox, &filter, &out.ref, out.point);
    if (out.ref) return out;
    // Far off the mesh: a box from the point that reaches every polygon.
    const float farBox[3] = {std::max(std::abs(p.x - bmin[0]), std::abs(p.x - bmax[0])) + 1,
                             std::max(std::abs(kFloorY - bmin[1]), std::abs(kFloorY - bmax[1])) + 2,
                             std::max(std::abs(p.z - bmin[2]), std::abs(p.z - bmax[2])) + 1};
    if (!std::isfinite(farBox[0]) || !std::isfinite(farBox[2])) return out;
    query->findNearestPoly(center, farBox, &filter, &out.ref, out.point);
    return out;
  }

  // The speed the agent may have now: its own, or less near the end of its path so that its
  // acceleration can stop it there (the crowd itself slows down only within two radii).
  static float speedLimit(const NavMeshAgent& a) {
    float speed = std::max(0.0f, a.speed);
    if (!a.walking_) return speed;
    float left = a.remaining_ - std::max(0.0f, a.stoppingDistance);
    float brake = std::sqrt(2 * std::max(0.0f, a.acceleration) * std::max(0.0f, left));
    return std::min(speed, brake);
  }

  dtCrowdAgentParams paramsFor(const NavMeshAgent& a, float maxSpeed) const {
    dtCrowdAgentParams p{};
    float r = std::max(0.0f, a.radius);
    p.radius = r;
    p.height = bake.agentHeight;
    p.maxAcceleration = std::max(0.0f, a.acceleration);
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

  void makeCrowd() {
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, std::max(bake.agentRadius, 0.5f) * 2, mesh.get())) {
      crowd.reset();
      return;
    }
  }

  // Puts a registered agent into the crowd at its object's position; asks again for its
  // destination if it was walking. A full crowd doubles first.
  void place(NavMeshAgent& a, const float* velocity = nullptr) {
    if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    if (!crowd) return;
    Vec3 pos = a.gameObject().position();
    Nearest start = nearest(pos);
    if (!start.ref) return;
    dtCrowdAgentParams params = paramsFor(a, std::max(0.0f, a.speed));
    int idx = crowd->addAgent(start.point, &params);
    if (idx < 0) {
      grow();
      if (a.crowdIndex_ >= 0 || !crowd) return;  // grow() placed it
      idx = crowd->addAgent(start.point, &params);
      if (idx < 0) return;
    }
    a.crowdIndex_ = idx;
    a.appliedSpeed_ = params.maxSpeed;
    a.appliedAcceleration_ = a.acceleration;
    a.appliedRadius_ = a.radius;
    // The object moves onto the mesh with the next frame; until then it stands where it was put.
    a.lastX_ = pos.x;
    a.lastZ_ = pos.z;
    if (velocity) std::memcpy(crowd->getEditableAgent(idx)->vel, velocity, sizeof(float) * 3);
    if (a.walking_ && !enqueue(a, a.destination_)) {
      a.walking_ = false;
      a.pathPending_ = false;
    }
  }

  // Queues a path request; the destination is clamped onto the mesh now, the path is searched
  // in a coming frame. A second request before then replaces the first.
  bool enqueue(NavMeshAgent& a, Vec3 target) {
    if (!crowd || a.crowdIndex_ < 0) return false;
    Nearest end = nearest(target);
    if (!end.ref) return false;
    a.pathEnd_ = {end.point[0], end.point[1], end.point[2]};
    if (!a.queued_) requests.push_back(&a);
    a.queued_ = true;
    a.walking_ = true;
    a.pathPending_ = true;
    a.restartHeadway();
    return true;
  }

  void dequeue(NavMeshAgent& a) {
    if (a.queued_) std::erase(requests, &a);
    a.queued_ = false;
  }

  void clearRequests() {
    for (NavMeshAgent* a : requests) a->queued_ = false;
    requests.clear();
  }

  // Searches the whole path at once and hands it to the crowd as a finished request. (The
  // crowd's own requests search at most a hundred steps a frame for all agents together, which
  // leaves a thousand new agents waiting for many seconds.) An unreachable destination ends
  // the path at the nearest point that can be reached; a path too long for the corridor ends
  // where it was cut, and the crowd extends it on the way.
  void resolve(NavMeshAgent& a) {
    a.queued_ = false;
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
    Nearest end = nearest(a.pathEnd_);
    dtPolyRef startRef = ag->corridor.getFirstPoly();
    int count = 0;
    dtStatus status = DT_FAILURE;
    if (end.ref && startRef)
      status = query->findPath(startRef, end.ref, ag->npos, end.point, &filter, pathBuffer.data(),
                               &count, kCorridorPolys);
    if (dtStatusFailed(status) || count == 0) {
      stop(a);
      a.clearPathState();
      return;
    }
    float target[3] = {end.point[0], end.point[1], end.point[2]};
    dtPolyRef targetRef = end.ref;
    const dtPolyRef last = pathBuffer[count - 1];
    if (last != end.ref) {
      query->closestPointOnPoly(last, end.point, target, nullptr);
      if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        targetRef = last;
        end.point[0] = target[0];
        end.point[1] = target[1];
        end.point[2] = target[2];
      }
    }
    ag->corridor.setCorridor(target, pathBuffer.data(), count);
    ag->boundary.reset();
    ag->partial = false;
    ag->targetRef = targetRef;
    std::memcpy(ag->targetPos, end.point, sizeof ag->targetPos);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    a.walking_ = true;
    // At least this far; the crowd's corners give the figure after its update.
    a.remaining_ = flatDistance(ag->npos, target);
    a.remainingExact_ = false;
  }

  void resolveRequests() {
    for (int n = 0; n < kPathsPerFrame && !requests.empty(); ++n) {
      NavMeshAgent* a = requests.front();
      requests.pop_front();
      resolve(*a);
    }
  }

  struct SavedAgent {
    NavMeshAgent* agent;
    bool inCrowd;
    float vel[3];
  };

  // A new crowd of twice the size, with every agent moved over at its place and speed.
  void grow() {
    std::vector<SavedAgent> saved;
    saved.reserve(agents.size());
    for (NavMeshAgent* a : agents) {
      SavedAgent s{a, a->crowdIndex_ >= 0, {0, 0, 0}};
      if (s.inCrowd) std::memcpy(s.vel, crowd->getAgent(a->crowdIndex_)->vel, sizeof s.vel);
      saved.push_back(s);
    }
    capacity = std::max(capacity * 2, static_cast<int>(agents.size()) + 1);
    clearRequests();
    makeCrowd();
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    if (!crowd) return;
    for (const SavedAgent& s : saved) place(*s.agent, s.inCrowd ? s.vel : nullptr);
  }

  // A crowd on a new mesh: every agent starts again where its object stands.
  void rebuildCrowd() {
    clearRequests();
    capacity = std::max(capacity, static_cast<int>(agents.size()));
    makeCrowd();
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    if (!crowd) return;
    for (NavMeshAgent* a : agents) place(*a);
  }

  void dropCrowd() {
    clearRequests();
    crowd.reset();
    for (NavMeshAgent* a : agents) {
      a->crowdIndex_ = -1;
      a->velocity_ = {};
      a->pathPending_ = false;
      a->hasPath_ = false;
      a->remaining_ = 0;
      a->remainingExact_ = true;
    }
  }

  void takeOut(NavMeshAgent& a) {
    dequeue(a);
    if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
  }

  void stop(NavMeshAgent& a) {
    if (!crowd || a.crowdIndex_ < 0) return;
    crowd->resetMoveTarget(a.crowdIndex_);
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
    for (float* v : {ag->vel, ag->nvel, ag->dvel}) v[0] = v[1] = v[2] = 0;
    a.velocity_ = {};
  }

  // Distance along the path from the agent: through the crowd's next corners, then straight to
  // the end when the corners stop short of it.
  static float cornerDistance(const dtCrowdAgent& ag, bool& exact) {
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

  float fullDistance(const dtCrowdAgent& ag) const {
    std::array<float, kMaxStraightPath * 3> pts;
    int count = 0;
    query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                            ag.corridor.getPathCount(), pts.data(), nullptr, nullptr, &count,
                            kMaxStraightPath);
    float d = 0;
    for (int i = 1; i < count; ++i) d += flatDistance(&pts[(i - 1) * 3], &pts[i * 3]);
    return d;
  }

  // An agent whose object was moved by other code starts again from there.
  void syncPlacement(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) {
      place(a);
      return;
    }
    Vec3 p = a.gameObject().position();
    if (std::abs(p.x - a.lastX_) <= kMovedEpsilon && std::abs(p.z - a.lastZ_) <= kMovedEpsilon)
      return;
    const float* vel = crowd->getAgent(a.crowdIndex_)->vel;
    float keep[3] = {vel[0], vel[1], vel[2]};
    // It carries on toward its destination from where it was put.
    if (a.hasPath_) a.walking_ = true;
    takeOut(a);
    place(a, keep);
  }

  void syncParams(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) return;
    const float maxSpeed = speedLimit(a);
    if (maxSpeed == a.appliedSpeed_ && a.acceleration == a.appliedAcceleration_ &&
        a.radius == a.appliedRadius_)
      return;
    dtCrowdAgentParams params = paramsFor(a, maxSpeed);
    crowd->updateAgentParameters(a.crowdIndex_, &params);
    a.appliedSpeed_ = maxSpeed;
    a.appliedAcceleration_ = a.acceleration;
    a.appliedRadius_ = a.radius;
  }

  void syncOut(NavMeshAgent& a, float dt) {
    if (a.crowdIndex_ < 0) return;
    const dtCrowdAgent& ag = *crowd->getAgent(a.crowdIndex_);
    GameObject& o = a.gameObject();
    Vec3 p = o.position();
    p.x = ag.npos[0];
    p.z = ag.npos[2];
    o.setPosition(p);
    a.lastX_ = p.x;
    a.lastZ_ = p.z;
    a.velocity_ = {ag.vel[0], ag.vel[1], ag.vel[2]};

    const unsigned char state = ag.targetState;
    if (a.walking_) a.pathPending_ = a.queued_ || isPending(state);
    if (a.walking_ && !a.queued_) {
      if (state == DT_CROWDAGENT_TARGET_FAILED) {
        a.walking_ = false;
        a.hasPath_ = false;
        a.remaining_ = 0;
        a.remainingExact_ = true;
        stop(a);
      } else if (!a.pathPending_) {
        a.hasPath_ = true;
        const float* end = ag.corridor.getTarget();
        a.pathEnd_ = {end[0], end[1], end[2]};
      }
      // A cut path does not end at the destination: no arriving before the crowd extends it.
      if (a.hasPath_ && a.walking_ && state == DT_CROWDAGENT_TARGET_VALID &&
          ag.corridor.getLastPoly() == ag.targetRef) {
        bool exact = true;
        float d = cornerDistance(ag, exact);
        const float stopAt = std::max(a.stoppingDistance, kArrivalEpsilon);
        if (!exact && d <= stopAt) {
          d = fullDistance(ag);
          exact = true;
        }
        a.remaining_ = d;
        a.remainingExact_ = exact;
        if (d < a.bestRemaining_ - kHeadway) {
          a.bestRemaining_ = d;
          a.stalledFor_ = 0;
        } else {
          a.stalledFor_ += dt;
        }
        if (exact && d <= stopAt) {
          a.walking_ = false;
          stop(a);
        } else if (a.stalledFor_ >= kStallSeconds) {
          stop(a);
          a.clearPathState();
        }
      }
    }
    if (!a.walking_ && a.hasPath_) {
      // Arrived (or braked): the distance left to the end, which is within stopping distance.
      const float end[3] = {a.pathEnd_.x, a.pathEnd_.y, a.pathEnd_.z};
      float d = flatDistance(ag.npos, end);
      a.remaining_ = d < kArrivalEpsilon ? 0 : d;
      a.remainingExact_ = true;
      // Pushed away by others: walk back.
      if (d > std::max(a.stoppingDistance, kArrivalEpsilon) + kResumeMargin) enqueue(a, a.pathEnd_);
    }

    if (a.updateRotation && dt > 0) {
      float vx = a.velocity_.x, vz = a.velocity_.z;
      if (vx * vx + vz * vz > 1e-6f) {
        float target = mathf::atan2Deg(vx, vz);
        float current = o.rotation().eulerAngles().y;
        float diff = deltaAngle(current, target);
        float step = std::max(0.0f, a.angularSpeed) * dt;
        float yaw = std::abs(diff) <= step ? target : current + (diff > 0 ? step : -step);
        o.setRotation(Quat::euler(0, yaw, 0));
      }
    }
  }
};

Navigation::Navigation(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

Navigation::~Navigation() {
  for (NavMeshAgent* a : impl_->agents) {
    a->navigation_ = nullptr;
    a->registryIndex_ = -1;
    a->crowdIndex_ = -1;
  }
}

void Navigation::sceneLoaded(const SceneSettings& settings) {
  if (settings.arena.outline.empty()) {
    clear();
    return;
  }
  build(settings.arena);
}

bool Navigation::build(const ArenaSettings& arena) {
  Impl& m = *impl_;
  auto t0 = std::chrono::steady_clock::now();
  bool cached = m.cachedArena && m.cachedBake == m.bake && sameArena(*m.cachedArena, arena);
  if (cached && m.mesh) {
    m.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return true;
  }
  if (!cached) {
    std::optional<NavMeshData> data = buildNavMeshData(arena, m.bake);
    if (!data) {
      clear();
      m.cachedArena.reset();
      m.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      return false;
    }
    m.cachedArena = arena;
    m.cachedBake = m.bake;
    m.cachedBytes = std::move(data->bytes);
    m.cachedPolygons = data->polygons;
    std::copy(data->bmin, data->bmin + 3, m.cachedBmin);
    std::copy(data->bmax, data->bmax + 3, m.cachedBmax);
  }

  m.crowd.reset();
  m.query.reset();
  m.mesh.reset(dtAllocNavMesh());
  const int size = static_cast<int>(m.cachedBytes.size());
  auto* bytes = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  bool ok = m.mesh && bytes;
  if (ok) {
    std::memcpy(bytes, m.cachedBytes.data(), size);
    ok = dtStatusSucceed(m.mesh->init(bytes, size, DT_TILE_FREE_DATA));
    if (!ok) dtFree(bytes);
  } else if (bytes) {
    dtFree(bytes);
  }
  if (ok) {
    m.query.reset(dtAllocNavMeshQuery());
    ok = m.query && dtStatusSucceed(m.query->init(m.mesh.get(), kQueryNodes));
  }
  if (!ok) {
    m.query.reset();
    m.mesh.reset();
    clear();
    return false;
  }
  m.polygons = m.cachedPolygons;
  std::copy(m.cachedBmin, m.cachedBmin + 3, m.bmin);
  std::copy(m.cachedBmax, m.cachedBmax + 3, m.bmax);
  m.rebuildCrowd();
  m.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return m.crowd != nullptr;
}

void Navigation::clear() {
  impl_->dropCrowd();
  impl_->query.reset();
  impl_->mesh.reset();
  impl_->polygons = 0;
}

bool Navigation::hasMesh() const { return impl_->mesh != nullptr; }
int Navigation::polygonCount() const { return impl_->polygons; }
double Navigation::lastBuildSeconds() const { return impl_->buildSeconds; }
void Navigation::setBakeSettings(const NavBakeSettings& bake) { impl_->bake = bake; }
const NavBakeSettings& Navigation::bakeSettings() const { return impl_->bake; }

Vec3 Navigation::nearestPoint(Vec3 p) const {
  Impl::Nearest n = impl_->nearest(p);
  if (!n.ref) return p;
  return {n.point[0], kFloorY, n.point[2]};
}

void Navigation::setMaxAgents(int count) {
  Impl& m = *impl_;
  int want = std::max({count, 1, static_cast<int>(m.agents.size())});
  if (want == m.capacity) return;
  m.capacity = want;
  if (m.crowd) m.grow();
}

int Navigation::maxAgents() const { return impl_->capacity; }
int Navigation::agentCount() const { return static_cast<int>(impl_->agents.size()); }

void Navigation::add(NavMeshAgent* agent) {
  if (!agent || agent->navigation_ == this) return;
  if (agent->navigation_) agent->navigation_->remove(agent);
  Impl& m = *impl_;
  agent->navigation_ = this;
  agent->registryIndex_ = static_cast<int>(m.agents.size());
  m.agents.push_back(agent);
  agent->clearPathState();
  m.place(*agent);
}

void Navigation::remove(NavMeshAgent* agent) {
  if (!agent || agent->navigation_ != this) return;
  Impl& m = *impl_;
  m.takeOut(*agent);
  int i = agent->registryIndex_;
  if (i >= 0 && i < static_cast<int>(m.agents.size()) && m.agents[i] == agent) {
    m.agents[i] = m.agents.back();
    m.agents[i]->registryIndex_ = i;
    m.agents.pop_back();
  }
  agent->navigation_ = nullptr;
  agent->registryIndex_ = -1;
  agent->clearPathState();
}

bool Navigation::requestPath(NavMeshAgent* agent, Vec3 target) {
  Impl& m = *impl_;
  if (!agent || agent->navigation_ != this || !m.crowd || agent->crowdIndex_ < 0) return false;
  return m.enqueue(*agent, target);
}

void Navigation::resetPath(NavMeshAgent* agent) {
  if (!agent || agent->navigation_ != this) return;
  impl_->dequeue(*agent);
  impl_->stop(*agent);
  agent->clearPathState();
}

float Navigation::exactRemaining(const NavMeshAgent& agent) const {
  const Impl& m = *impl_;
  if (!m.crowd || agent.crowdIndex_ < 0) return agent.remaining_;
  return m.fullDistance(*m.crowd->getAgent(agent.crowdIndex_));
}

void Navigation::frame(float dt) {
  Impl& m = *impl_;
  if (!m.crowd || !(dt > 0)) return;
  // Index loops: placing an agent may grow the crowd, never the registry.
  for (size_t i = 0; i < m.agents.size(); ++i) m.syncPlacement(*m.agents[i]);
  m.resolveRequests();
  for (NavMeshAgent* a : m.agents) m.syncParams(*a);
  m.crowd->update(dt, nullptr);
  for (size_t i = 0; i < m.agents.size(); ++i) m.syncOut(*m.agents[i], dt);
}

}  // namespace engine
