// The physics system: moves bodies and reports trigger contacts once per fixed step. Created by
// the world on first use; colliders and bodies register with it when enabled and leave when
// disabled.
//
// A fixed step: move the bodies, find the overlapping pairs (a sort and sweep of the boxes that
// can meet a trigger, then exact tests), compare with the previous step's pairs, then deliver
// events: first every ended pair, then every new one, each list in order of the pair's registration
// numbers (lower first), so a seeded run replays the same events. For a pair (a, b) the components
// of a's object hear first, then b's. Handlers may add, remove, move, disable or destroy anything:
// each call is made only while both colliders are still registered, and changes show at the next
// step. Scene settings (gravity, layer matrix) are read when the system is created and at each
// scene load.
#pragma once

#include <memory>
#include <vector>

#include "../core/world.h"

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
  void addBody(Rigidbody* b);
  void removeBody(Rigidbody* b);
  // Colliders whose volume contains the point, in registration order (for tests and tools).
  std::vector<Collider*> overlapPoint(Vec3 p) const;
  // Pairs overlapping at the last step whose colliders are still registered.
  size_t pairCount() const;
  size_t colliderCount() const;
  size_t bodyCount() const;

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
