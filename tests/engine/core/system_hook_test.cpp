// The world counts colliders, bodies and agents in and out of their systems itself: a subclass
// whose onEnable / onDisable do not call the base's is registered all the same.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world_internals.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "support/test_world.h"

using namespace engine;

namespace {
int gHandlerCalls = 0;

class ShadowingSphere : public SphereCollider {
  ENGINE_KIND(ShadowingSphere)
 public:
  std::vector<std::string> heard;
  void onEnable() override { ++gHandlerCalls; }
  void onDisable() override { ++gHandlerCalls; }
  void onTriggerEnter(Collider& other) override { heard.push_back(other.gameObject().name()); }
};
ENGINE_REGISTER(ShadowingSphere, SphereCollider)

class ShadowingBody : public Rigidbody {
  ENGINE_KIND(ShadowingBody)
 public:
  void onEnable() override { ++gHandlerCalls; }
  void onDisable() override { ++gHandlerCalls; }
};
ENGINE_REGISTER(ShadowingBody, Rigidbody)

class ShadowingAgent : public NavMeshAgent {
  ENGINE_KIND(ShadowingAgent)
 public:
  void onEnable() override { ++gHandlerCalls; }
  void onDisable() override { ++gHandlerCalls; }
};
ENGINE_REGISTER(ShadowingAgent, NavMeshAgent)
}  // namespace

TEST(SystemHooks, ASubclassThatShadowsOnEnableIsRegisteredAndLeavesWhenDisabled) {
  TestWorld t;
  gHandlerCalls = 0;
  ObjectRef a = t.world.create("a");
  auto* sphere = a->addComponent<ShadowingSphere>();
  sphere->isTrigger = true;
  sphere->radius = 1;
  auto* body = a->addComponent<ShadowingBody>();
  body->velocity = {1, 0, 0};
  auto* agent = a->addComponent<ShadowingAgent>();
  ObjectRef b = t.world.create("b");
  b->addComponent<SphereCollider>()->radius = 1;
  EXPECT_EQ(gHandlerCalls, 3);  // the subclasses' own handlers still run

  Physics& physics = WorldInternals::system<Physics>(t.world);
  EXPECT_TRUE(sphere->registered());
  EXPECT_EQ(physics.colliderCount(), 2u);
  EXPECT_EQ(physics.bodyCount(), 1u);
  EXPECT_EQ(WorldInternals::system<Navigation>(t.world).agentCount(), 1);
  t.frames(1);
  EXPECT_EQ(sphere->heard, std::vector<std::string>{"b"});
  EXPECT_GT(a->position().x, 0.0f);  // the body moved in the step

  body->addForce({5, 0, 0});
  sphere->setEnabled(false);
  body->setEnabled(false);
  agent->setEnabled(false);
  EXPECT_FALSE(sphere->registered());
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(body->pendingForce(), Vec3{});  // a body switched off drops its pending force
  EXPECT_EQ(WorldInternals::system<Navigation>(t.world).agentCount(), 0);

  // Back on, and out again when the object is deactivated or removed.
  sphere->setEnabled(true);
  agent->setEnabled(true);
  EXPECT_TRUE(sphere->registered());
  EXPECT_EQ(WorldInternals::system<Navigation>(t.world).agentCount(), 1);
  a->setActive(false);
  EXPECT_FALSE(sphere->registered());
  EXPECT_EQ(WorldInternals::system<Navigation>(t.world).agentCount(), 0);
  a->setActive(true);
  EXPECT_TRUE(sphere->registered());
  t.world.destroy(a);
  t.frames(1);
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_EQ(WorldInternals::system<Navigation>(t.world).agentCount(), 0);
}
