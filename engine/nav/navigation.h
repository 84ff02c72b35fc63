// The navigation system: builds the mesh from the scene's arena settings when a scene loads and
// moves every agent with a Detour crowd each frame (with game time: a paused game stands still).
//
// Agents register while enabled. Agents registered while there is no mesh wait and join the
// crowd when one is built; a new mesh takes every agent along, and those that were walking ask
// again for their destination. The crowd holds maxAgents agents (128 to start with, or what
// setMaxAgents asks for) and doubles when full (its walking agents then ask again for their
// paths). Path requests are answered in the order they came, 32 each frame. Building the same
// arena again reuses the last mesh. Agents keep apart by separation and collision, without
// velocity-sampling avoidance. Everything runs on the caller's thread and depends only on the
// inputs.
//
// The pieces: NavMesh (the mesh, its cache and queries), NavCrowd (the Detour crowd, its
// capacity and the placing of agents), PathRequests (path searches, a few each frame) and
// AgentMotion (each agent's arrival, braking, stall and turning rules).
#pragma once

#include <memory>
#include <vector>

#include "../core/world.h"
#include "nav_mesh_builder.h"

namespace engine {

class NavMeshAgent;

class Navigation : public System {
 public:
  explicit Navigation(World& world);
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  void frame(float dt) override;
  void sceneLoaded(const SceneSettings& settings) override;
  int order() const override { return 10; }

  // Builds a mesh directly (scene loads, benchmarks, tests); false, with no mesh, when the
  // arena has no walkable floor.
  bool build(const ArenaSettings& arena);
  // Drops the mesh; agents stand and wait for the next one.
  void clear();
  bool hasMesh() const;
  int polygonCount() const;
  // Wall-clock seconds the last build() took (a reused mesh costs almost nothing).
  double lastBuildSeconds() const;
  // The walker the mesh is baked for; takes effect with the next build.
  void setBakeSettings(const NavBakeSettings& bake);
  const NavBakeSettings& bakeSettings() const;

  // The nearest point on the mesh (height 0), or the point itself without a mesh.
  Vec3 nearestPoint(Vec3 p) const;

  void setMaxAgents(int count);
  int maxAgents() const;
  int agentCount() const;
  // The agents the crowd counted as the agent's neighbours in its last update (at most six,
  // nearest first); none for an agent without a place in the crowd.
  std::vector<const NavMeshAgent*> neighbours(const NavMeshAgent& agent) const;

  // Agent side (NavMeshAgent calls these).
  void add(NavMeshAgent* agent);
  void remove(NavMeshAgent* agent);
  bool requestPath(NavMeshAgent* agent, Vec3 target);
  void resetPath(NavMeshAgent* agent);
  // The remaining distance measured along the whole path (the per-frame figure looks only a few
  // corners ahead).
  float exactRemaining(const NavMeshAgent& agent) const;

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
