/*
 * Ties the navigation mesh, the queue of path requests and the Detour crowd together behind one
 * registry of agents. Loading a scene bakes and loads a mesh for its arena, then starts the crowd
 * again on it; without an outline or walkable floor both are dropped. Each frame places the
 * agents, resolves waiting requests, passes on their parameters, steps the crowd and then turns
 * its result into object movement and motion decisions. An agent points back to the Navigation
 * that holds it, and the calls that change an agent do nothing unless that pointer matches.
 */
#include "engine/nav/navigation.h"

#include <algorithm>
#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/quat.h"
#include "engine/nav/agent_motion.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/path_requests.h"

namespace engine {

struct Navigation::Impl {
  NavBakeSettings bake;
  double buildSeconds = 0;
  NavMesh mesh;
  PathRequests requests;
  NavCrowd crowd{mesh, requests, bake};  // last: goes before the mesh it walks on

  // The crowd goes first because a Detour crowd keeps a pointer to the mesh it was made on.
  void clear() {
    crowd.drop();
    mesh.unload();
  }

  // After the crowd moved: the object follows its agent, and the motion rules decide.
  void steer(NavMeshAgent& a, float dt) {
    if (!crowd.placed(a)) return;
    MotionInput in = crowd.readOut(a);
    in.dt = dt;
    const MotionDecision d = a.motion_.update(in, a.tuning());
    // Braking drops the crowd's move target, so a walk back decided in the same frame has to be
    // requested after it.
    if (d.brake) crowd.stop(a);
    if (d.walkBack) crowd.requestPath(a, a.motion_.pathEnd());
    if (d.heading) {
      GameObject& o = a.gameObject();
      float yaw = AgentMotion::turnToward(o.rotation().yaw(), *d.heading, d.maxTurn);
      // Only the yaw survives: pitch and roll are set to zero.
      o.setRotation(Quat::euler(0, yaw, 0));
    }
  }
};

Navigation::Navigation(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

// Agents can outlive this object, so their links are cut here, while the registry still exists.
Navigation::~Navigation() {
  for (NavMeshAgent* a : impl_->crowd.agents()) {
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
  // Agents would stand for ever: say so (the loader refuses most such arenas already).
  if (!build(settings.arena))
    world_.log().error("navigation: the scene's arena gives no walkable floor; agents stand");
}

bool Navigation::build(const ArenaSettings& arena) {
  Impl& m = *impl_;
  const auto t0 = std::chrono::steady_clock::now();
  auto took = [&] {
    m.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  // With the same arena and bake settings the crowd is left alone, so agents keep their places and
  // paths.
  if (m.mesh.holds(arena, m.bake)) {
    took();
    return true;
  }
  if (!m.mesh.bake(arena, m.bake)) {
    m.clear();
    took();
    return false;
  }
  m.crowd.release();  // it refers to the mesh about to be replaced
  if (!m.mesh.load()) {
    m.clear();
    return false;
  }
  m.crowd.rebuild();
  took();
  return m.crowd.exists();
}

void Navigation::clear() { impl_->clear(); }

bool Navigation::hasMesh() const { return impl_->mesh.loaded(); }
int Navigation::polygonCount() const { return impl_->mesh.polygons(); }
double Navigation::lastBuildSeconds() const { return impl_->buildSeconds; }
// Assigned in place, since the crowd holds a reference to this object. The loaded mesh stays as it
// is until the next build, which compares the settings and bakes again if they differ.
void Navigation::setBakeSettings(const NavBakeSettings& bake) { impl_->bake = bake; }
const NavBakeSettings& Navigation::bakeSettings() const { return impl_->bake; }

// Gives the point back unchanged when there is no mesh or x or z is not finite. Otherwise the
// height becomes the floor's: (3, 5, 4) above walkable floor gives (3, 0, 4).
Vec3 Navigation::nearestPoint(Vec3 p) const {
  NavMesh::Nearest n = impl_->mesh.nearest(p);
  if (!n.ref) return p;
  return {n.point[0], NavMesh::kFloorY, n.point[2]};
}

void Navigation::setMaxAgents(int count) { impl_->crowd.resize(count); }
int Navigation::maxAgents() const { return impl_->crowd.capacity(); }
int Navigation::agentCount() const { return static_cast<int>(impl_->crowd.agents().size()); }

std::vector<const NavMeshAgent*> Navigation::neighbours(const NavMeshAgent& agent) const {
  std::vector<const NavMeshAgent*> out;
  const NavCrowd& crowd = impl_->crowd;
  if (agent.navigation_ != this || !crowd.placed(agent)) return out;
  // Crowd slots are not registry positions, so slot 5 is matched to the agent whose crowdIndex_ is
  // 5.
  for (int slot : crowd.neighbourSlots(agent))
    for (const NavMeshAgent* a : crowd.agents())
      if (a->crowdIndex_ == slot) out.push_back(a);
  return out;
}

void Navigation::add(NavMeshAgent* agent) {
  if (!agent || agent->navigation_ == this) return;
  // An agent belongs to one Navigation at a time; leaving the old one also clears its path state.
  if (agent->navigation_) agent->navigation_->remove(agent);
  agent->navigation_ = this;
  impl_->crowd.enlist(*agent);
}

void Navigation::remove(NavMeshAgent* agent) {
  if (!agent || agent->navigation_ != this) return;
  impl_->crowd.dismiss(*agent);
  agent->navigation_ = nullptr;
  agent->clearPathState();
}

bool Navigation::requestPath(NavMeshAgent* agent, Vec3 target) {
  if (!agent || agent->navigation_ != this) return false;
  return impl_->crowd.requestPath(*agent, target);
}

void Navigation::resetPath(NavMeshAgent* agent) {
  if (!agent || agent->navigation_ != this) return;
  // A request left waiting could be resolved in the next frame and set the agent walking again.
  impl_->requests.withdraw(*agent);
  impl_->crowd.stop(*agent);
  agent->clearPathState();
}

float Navigation::exactRemaining(const NavMeshAgent& agent) const {
  if (!impl_->crowd.placed(agent)) return agent.motion_.remaining();
  return impl_->crowd.wholePathLength(agent);
}

void Navigation::frame(float dt) {
  Impl& m = *impl_;
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!m.crowd.exists() || !(dt > 0)) return;
  const std::vector<NavMeshAgent*>& agents = m.crowd.agents();
  // Index loops: placing an agent may make the crowd anew, never change the registry.
  for (size_t i = 0; i < agents.size(); ++i) m.crowd.syncPlacement(*agents[i]);
  // Comes after placement, because a found path can only be handed to an agent that has a place in
  // the crowd.
  m.requests.resolve(m.crowd, m.mesh);
  for (NavMeshAgent* a : agents) m.crowd.syncParams(*a);
  m.crowd.update(dt);
  for (size_t i = 0; i < agents.size(); ++i) m.steer(*agents[i], dt);
}

}  // namespace engine
