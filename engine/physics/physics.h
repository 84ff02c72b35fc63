// The physics system: moves bodies and reports trigger contacts once per fixed step. Created by
// the world on first use; colliders register with it when enabled.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Collider;
class Rigidbody;

class Physics : public System {
 public:
  explicit Physics(World& world);
  ~Physics() override;
  void fixedStep(float dt) override;
  void sceneLoaded(const SceneSettings& settings) override;
  int order() const override { return 0; }

  void add(Collider* c);
  void remove(Collider* c);
  // Colliders whose volume contains the point, in registration order (for tests and tools).
  std::vector<Collider*> overlapPoint(Vec3 p) const;
  size_t pairCount() const;

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
