// The navigation system: builds the mesh from the scene's arena settings when a scene loads and
// moves every agent with a crowd each frame.
#pragma once

#include <memory>

#include "engine/core/world.h"

namespace engine {

class NavMeshAgent;

class Navigation : public System {
 public:
  explicit Navigation(World& world);
  ~Navigation() override;
  void frame(float dt) override;
  void sceneLoaded(const SceneSettings& settings) override;
  int order() const override { return 10; }

  bool hasMesh() const;
  // The nearest point on the mesh (height 0), or the point itself without a mesh.
  Vec3 nearestPoint(Vec3 p) const;
  void add(NavMeshAgent* agent);
  void remove(NavMeshAgent* agent);
  void requestPath(NavMeshAgent* agent, Vec3 target);
  // Builds a mesh directly (benchmarks, tests).
  bool build(const ArenaSettings& arena);
  double lastBuildSeconds() const;

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
