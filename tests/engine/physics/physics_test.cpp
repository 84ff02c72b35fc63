// Trigger contacts and bodies, driven headless by explicit fixed steps of a World.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "support/test_world.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

struct Contact {
  std::string receiver;  // name of the object whose component heard it
  bool entered;
  Collider* other;
  bool operator==(const Contact&) const = default;
  friend void PrintTo(const Contact& c, std::ostream* os) {
    *os << c.receiver << (c.entered ? " entered " : " left ") << c.other->gameObject().name();
  }
};

// Records the contacts its object hears; `react` lets a test act from inside a handler.
class ContactSpy : public Component {
  ENGINE_KIND(ContactSpy)
 public:
  std::vector<Contact>* log = nullptr;
  std::function<void(ContactSpy&, Collider&, bool)> react;

  void onTriggerEnter(Collider& other) override { heard(other, true); }
  void onTriggerExit(Collider& other) override { heard(other, false); }

 private:
  void heard(Collider& other, bool entered) {
    if (log) log->push_back({gameObject().name(), entered, &other});
    if (react) react(*this, other, entered);
  }
};
ENGINE_REGISTER(ContactSpy, Component)

// A trigger sphere named "zone" at the origin whose contacts go to `seen`.
SphereCollider& loggingZone(World& w, std::vector<Contact>& seen) {
  GameObject& zone = *w.create("zone");
  auto* sphere = zone.addComponent<SphereCollider>();
  sphere->isTrigger = true;
  zone.addComponent<ContactSpy>()->log = &seen;
  return *sphere;
}

class PhysicsTest : public ::testing::Test {
 protected:
  Physics& physics() { return WorldInternals::system<Physics>(world); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) physics().fixedStep(kStep);
  }

  GameObject& object(const std::string& name, Vec3 position, ObjectRef parent = {}) {
    return scene.object(name, position, parent);
  }
  ContactSpy& spy(GameObject& o) {
    auto* s = o.addComponent<ContactSpy>();
    s->log = &log;
    return *s;
  }
  SphereCollider& sphere(GameObject& o, float radius, bool trigger) {
    return scene.sphere(o, radius, trigger);
  }
  BoxCollider& box(GameObject& o, Vec3 size, bool trigger) { return scene.box(o, size, trigger); }
  std::vector<Contact> take() { return std::exchange(log, {}); }

  TestWorld t;
  World& world = t.world;
  SceneBuilder scene = t.scene();
  std::vector<Contact> log;
};

TEST_F(PhysicsTest, BodyCrossingTriggerEntersAndLeavesOnceOnBothSides) {
  GameObject& zone = object("zone", {0, 0, 0});
  BoxCollider& zoneBox = box(zone, {2, 2, 2}, true);
  spy(zone);
  spy(zone);  // every component of the object hears it
  GameObject& ball = object("ball", {-5, 0, 0});
  SphereCollider& ballSphere = sphere(ball, 0.5f, false);
  ball.addComponent<Rigidbody>()->velocity = {10, 0, 0};
  spy(ball);

  std::vector<Contact> all;
  for (int i = 0; i < 100; ++i) {
    step();
    for (const Contact& c : take()) all.push_back(c);
  }

  std::vector<Contact> expected = {{"zone", true, &ballSphere},  {"zone", true, &ballSphere},
                                   {"ball", true, &zoneBox},     {"zone", false, &ballSphere},
                                   {"zone", false, &ballSphere}, {"ball", false, &zoneBox}};
  // The collider registered first (the zone) hears first.
  EXPECT_EQ(all, expected);
  EXPECT_GT(ball.position().x, 10.0f);
  EXPECT_EQ(physics().pairCount(), 0u);
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerOnDifferentObjectsReport) {
  struct Case {
    const char* name;
    bool triggerA, triggerB, sameObject;
    bool reports;
  } cases[] = {
      {"plain-plain", false, false, false, false}, {"trigger-plain", true, false, false, true},
      {"plain-trigger", false, true, false, true}, {"trigger-trigger", true, true, false, true},
      {"same object", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Physics& p = WorldInternals::system<Physics>(w);
    GameObject& a = *w.create("a");
    GameObject& b = c.sameObject ? a : *w.create("b");
    b.setPosition({0.5f, 0, 0});
    auto* ca = a.addComponent<SphereCollider>();
    ca->isTrigger = c.triggerA;
    auto* cb = b.addComponent<SphereCollider>();
    cb->isTrigger = c.triggerB;
    std::vector<Contact> seen;
    a.addComponent<ContactSpy>()->log = &seen;
    if (!c.sameObject) b.addComponent<ContactSpy>()->log = &seen;
    p.fixedStep(kStep);
    EXPECT_EQ(p.pairCount(), c.reports ? 1u : 0u);
    EXPECT_EQ(seen.size(), c.reports ? 2u : 0u);
  }
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhichLayersMeet) {
  SceneSettings matrix;
  matrix.layers = {"Default", "Player", "Bullet", "Drops"};
  // A single name lets a layer meet itself; a pair naming an unknown layer counts for nothing.
  matrix.collide = {{"Player", "Bullet"}, {"Drops", "Player"}, {"Bullet", "Nowhere"}, {"Drops"}};
  SceneSettings open;
  open.layers = {"Default", "Player"};

  struct Case {
    const SceneSettings* settings;
    int a, b;
    bool meet;
  } cases[] = {
      {&matrix, 1, 2, true},
      {&matrix, 2, 1, true},
      {&matrix, 1, 3, true},
      {&matrix, 2, 2, false},
      {&matrix, 0, 1, false},
      {&matrix, 3, 3, true},
      {&matrix, 2, 3, false},
      {&matrix, 1, 7, false},
      {&matrix, -1, 1, false},
      {&open, 0, 0, true},
      {&open, 0, 1, true},
      {&open, 5, 9, true},
      // Layers past the 32 a scene can name: the pair search keeps layers as bits.
      {&matrix, 40, 1, false},
      {&open, 40, 1, true},
      {&open, -2, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.settings == &matrix ? "matrix " : "open ") << c.a << "-" << c.b);
    EXPECT_EQ(c.settings->layersMeet(c.a, c.b), c.meet);

    World w;
    Physics& p = WorldInternals::system<Physics>(w);
    p.sceneLoaded(*c.settings);
    GameObject& a = *w.create("a");
    a.setLayer(c.a);
    a.addComponent<SphereCollider>()->isTrigger = true;
    GameObject& b = *w.create("b");
    b.setLayer(c.b);
    b.addComponent<SphereCollider>();
    std::vector<Contact> seen;
    b.addComponent<ContactSpy>()->log = &seen;
    p.fixedStep(kStep);
    EXPECT_EQ(seen.size(), c.meet ? 1u : 0u);
  }
  EXPECT_EQ(matrix.layerIndex("Drops"), 3);
  EXPECT_EQ(matrix.layerIndex("Nowhere"), -1);
}

// Each way out of the pair set is silent on both sides; coming back while still overlapping
// enters again at the next step.
TEST_F(PhysicsTest, LeavingThePairSetIsSilentAndComingBackReenters) {
  struct Way {
    const char* name;
    std::function<void(GameObject& holder, Collider& c, bool back)> apply;
  } ways[] = {
      {"collider disabled", [](GameObject&, Collider& c, bool back) { c.setEnabled(back); }},
      {"object deactivated", [](GameObject& o, Collider&, bool back) { o.setActive(back); }},
      {"parent deactivated",
       [](GameObject& o, Collider&, bool back) { o.parentObject()->setActive(back); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    World w;
    Physics& p = WorldInternals::system<Physics>(w);
    std::vector<Contact> seen;
    SphereCollider* zoneSphere = &loggingZone(w, seen);
    GameObject& holder = *w.create("holder");
    GameObject& body = *w.create("body", holder.ref());
    body.setPosition({0.3f, 0, 0});
    auto* bodySphere = body.addComponent<SphereCollider>();
    body.addComponent<ContactSpy>()->log = &seen;

    p.fixedStep(kStep);
    ASSERT_EQ(seen.size(), 2u);
    seen.clear();

    way.apply(body, *bodySphere, false);
    p.fixedStep(kStep);
    p.fixedStep(kStep);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(p.pairCount(), 0u);
    EXPECT_TRUE(p.overlapPoint({0.3f, 0, 0}) == std::vector<Collider*>{zoneSphere});

    way.apply(body, *bodySphere, true);
    p.fixedStep(kStep);
    std::vector<Contact> again = {{"zone", true, bodySphere}, {"body", true, zoneSphere}};
    EXPECT_EQ(seen, again);
    EXPECT_EQ(p.pairCount(), 1u);
  }
}

// Many registrations that begin and end between two steps (a paused match toggling volumes)
// are forgotten along the way: the pairs that still stand keep going without a new entry, the
// one whose collider left is gone silently and enters again when it is back.
TEST_F(PhysicsTest, ManyRegistrationsBetweenStepsKeepThePairsThatStand) {
  GameObject& zone = object("zone", {0, 0, 0});
  sphere(zone, 3, true);
  GameObject& stays = object("stays", {1, 0, 0});
  SphereCollider& staysSphere = sphere(stays, 0.5f, false);
  GameObject& leaves = object("leaves", {-1, 0, 0});
  SphereCollider& leavesSphere = sphere(leaves, 0.5f, false);
  GameObject& blinks = object("blinks", {0, 20, 0});
  SphereCollider& blinksSphere = sphere(blinks, 0.5f, false);
  spy(zone);
  step();
  EXPECT_EQ(take().size(), 2u);

  leavesSphere.setEnabled(false);
  for (int i = 0; i < 500; ++i) blinksSphere.setEnabled(i % 2 == 1);
  step(2);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(physics().pairCount(), 1u);

  leavesSphere.setEnabled(true);
  step();
  EXPECT_EQ(take(), (std::vector<Contact>{{"zone", true, &leavesSphere}}));
  stays.setPosition({10, 0, 0});
  step();
  EXPECT_EQ(take(), (std::vector<Contact>{{"zone", false, &staysSphere}}));
  EXPECT_EQ(physics().pairCount(), 1u);
}

// Handlers that switch off many volumes in one delivery, some in a batch and some one by one:
// no pair whose collider went is delivered after it went, however many went before it.
TEST_F(PhysicsTest, ManyVolumesSwitchedOffDuringOneDeliveryAreNotReached) {
  GameObject& zone = object("zone", {0, 0, 0});
  sphere(zone, 5, true);
  ContactSpy& zoneSpy = spy(zone);
  std::vector<SphereCollider*> bodies;
  for (int i = 0; i < 100; ++i)
    bodies.push_back(&sphere(object("body" + std::to_string(i), {0, 0, 0}), 0.5f, false));
  zoneSpy.react = [&](ContactSpy&, Collider& other, bool entered) {
    if (!entered) return;
    if (&other == bodies[0])
      for (int i = 1; i <= 80; ++i) bodies[i]->setEnabled(false);
    if (&other == bodies[81])
      for (int i = 99; i >= 90; --i) bodies[i]->setEnabled(false);
    if (&other == bodies[85]) bodies[86]->setEnabled(false);
  };
  step();
  std::vector<Contact> expected = {{"zone", true, bodies[0]}};
  for (int i = 81; i < 90; ++i)
    if (i != 86) expected.push_back({"zone", true, bodies[i]});
  EXPECT_EQ(take(), expected);
  EXPECT_EQ(physics().pairCount(), expected.size());
}

TEST_F(PhysicsTest, ColliderCreatedInsideATriggerEntersAtTheNextStep) {
  GameObject& zone = object("zone", {0, 0, 0});
  SphereCollider& zoneSphere = sphere(zone, 2, true);
  GameObject& late = object("late", {1, 0, 0});
  spy(late);
  step();
  EXPECT_TRUE(take().empty());
  sphere(late, 0.1f, false);
  EXPECT_TRUE(take().empty());
  step();
  EXPECT_EQ(take(), (std::vector<Contact>{{"late", true, &zoneSphere}}));
}

TEST_F(PhysicsTest, ColliderOnInactiveObjectIsIgnored) {
  GameObject& zone = object("zone", {0, 0, 0});
  sphere(zone, 2, true);
  spy(zone);
  GameObject& idle = object("idle", {0.5f, 0, 0});
  idle.setActive(false);
  sphere(idle, 1, false);
  auto* body = idle.addComponent<Rigidbody>();
  body->velocity = {1, 0, 0};
  step(3);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(physics().overlapPoint({0.5f, 0, 0}).size(), 1u);
  EXPECT_EQ(idle.position(), (Vec3{0.5f, 0, 0}));
  EXPECT_EQ(physics().bodyCount(), 0u);
}

// Ended pairs are delivered before new ones; within each list, by registration order.
TEST_F(PhysicsTest, EventsFollowRegistrationOrderExitsFirst) {
  GameObject& mover = object("mover", {0, 0, 0});
  sphere(mover, 0.5f, false);
  spy(mover);
  GameObject& c = object("c", {10, 0, 0});
  GameObject& a = object("a", {10, 0, 0});
  GameObject& b = object("b", {10, 0, 0});
  GameObject& old = object("old", {0, 0, 0});
  SphereCollider& oldSphere = sphere(old, 0.5f, true);
  SphereCollider& sb = sphere(b, 0.5f, true);
  SphereCollider& sc = sphere(c, 0.5f, true);
  SphereCollider& sa = sphere(a, 0.5f, true);
  step();
  EXPECT_EQ(take(), (std::vector<Contact>{{"mover", true, &oldSphere}}));

  mover.setPosition({10, 0, 0});
  step();
  std::vector<Contact> expected = {{"mover", false, &oldSphere},
                                   {"mover", true, &sb},
                                   {"mover", true, &sc},
                                   {"mover", true, &sa}};
  EXPECT_EQ(take(), expected);
}

TEST_F(PhysicsTest, HandlersThatDisableOrAddDuringDeliveryAreSafe) {
  // One trigger meets three bodies in the same step. The first entry handler deactivates the
  // second body, disables the third body's collider and adds a collider to its own object:
  // the two pairs it broke are not delivered, now or later, and the new collider waits.
  GameObject& zone = object("zone", {0, 0, 0});
  sphere(zone, 3, true);
  ContactSpy& zoneSpy = spy(zone);
  GameObject& first = object("first", {1, 0, 0});
  SphereCollider& firstSphere = sphere(first, 0.5f, false);
  GameObject& second = object("second", {-1, 0, 0});
  sphere(second, 0.5f, false);
  spy(second);
  GameObject& third = object("third", {0, 1, 0});
  SphereCollider& thirdSphere = sphere(third, 0.5f, false);
  spy(third);
  GameObject& fourth = object("fourth", {0, -20, 0});
  SphereCollider& fourthSphere = sphere(fourth, 0.5f, false);
  spy(fourth);

  SphereCollider* added = nullptr;
  zoneSpy.react = [&](ContactSpy& self, Collider&, bool entered) {
    if (!entered || added) return;
    second.setActive(false);
    thirdSphere.setEnabled(false);
    added = self.gameObject().addComponent<SphereCollider>();
    added->isTrigger = true;
    added->radius = 25;  // reaches the fourth body
  };

  step();
  EXPECT_EQ(take(), (std::vector<Contact>{{"zone", true, &firstSphere}}));
  step();
  // The added collider was registered last, so the fourth body hears its pair first.
  std::vector<Contact> expected = {
      {"zone", true, &firstSphere}, {"fourth", true, added}, {"zone", true, &fourthSphere}};
  EXPECT_EQ(take(), expected);
  EXPECT_EQ(physics().pairCount(), 3u);
  step(2);
  EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, DestroyedObjectKeepsItsContactsUntilTheEndOfTheFrame) {
  // A fast ball crosses a thin trigger: entered at one fixed step, left at the next, both
  // within one frame of three steps. The ball destroys itself on entering.
  GameObject& gate = object("gate", {0, 0, 0});
  BoxCollider& gateBox = box(gate, {0.2f, 4, 4}, true);
  spy(gate);
  GameObject& ball = object("ball", {-0.9f, 0, 0});
  SphereCollider& ballSphere = sphere(ball, 0.5f, false);
  ball.addComponent<Rigidbody>()->velocity = {50, 0, 0};  // one unit per step
  spy(ball).react = [&](ContactSpy& self, Collider&, bool entered) {
    if (entered) self.world().destroy(self.object());
  };
  ObjectRef ballRef = ball.ref();

  world.step(3 * kStep + 0.005);
  std::vector<Contact> expected = {{"gate", true, &ballSphere},
                                   {"ball", true, &gateBox},
                                   {"gate", false, &ballSphere},
                                   {"ball", false, &gateBox}};
  EXPECT_EQ(take(), expected);
  EXPECT_FALSE(ballRef);
  world.step(3 * kStep);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_F(PhysicsTest, RemovedObjectLeavesWithoutExitEvent) {
  GameObject& zone = object("zone", {0, 0, 0});
  sphere(zone, 1, true);
  spy(zone);
  GameObject& body = object("body", {0, 0, 0});
  sphere(body, 1, false);
  step();
  ASSERT_EQ(take().size(), 1u);
  world.destroy(body.ref());
  world.step(0.001);  // end of frame: removal
  step(2);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(physics().pairCount(), 0u);
}

TEST_F(PhysicsTest, BodiesIntegrateForceGravityAndDrag) {
  struct Case {
    const char* name;
    float mass, drag;
    bool gravity, kinematic;
    Vec3 start, force;
    Vec3 velocity;  // after one step
  } cases[] = {
      {"push", 2, 0, false, false, {}, {10, 0, 0}, {0.1f, 0, 0}},
      {"heavy push", 700, 0, false, false, {}, {700, 0, 0}, {0.02f, 0, 0}},
      {"gravity", 1, 0, true, false, {}, {}, {0, -9.81f * kStep, 0}},
      {"drag", 1, 5, false, false, {10, 0, 0}, {}, {9, 0, 0}},
      {"drag stops", 1, 100, false, false, {10, 0, 0}, {}, {0, 0, 0}},
      {"kinematic", 1, 0, true, true, {3, 0, 0}, {10, 0, 0}, {3, 0, 0}},
      {"no mass", 0, 0, false, false, {1, 0, 0}, {10, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Physics& p = WorldInternals::system<Physics>(w);
    GameObject& o = *w.create("body");
    auto* rb = o.addComponent<Rigidbody>();
    rb->mass = c.mass;
    rb->drag = c.drag;
    rb->useGravity = c.gravity;
    rb->isKinematic = c.kinematic;
    rb->velocity = c.start;
    rb->addForce(c.force);
    p.fixedStep(kStep);
    EXPECT_NEAR(rb->velocity.x, c.velocity.x, 1e-5f);
    EXPECT_NEAR(rb->velocity.y, c.velocity.y, 1e-5f);
    Vec3 moved = c.kinematic ? Vec3{} : c.velocity * kStep;
    EXPECT_NEAR(o.position().x, moved.x, 1e-6f);
    EXPECT_NEAR(o.position().y, moved.y, 1e-6f);
    EXPECT_EQ(rb->pendingForce(), Vec3{});
    // The push acted over that one step only.
    if (c.drag == 0 && !c.gravity) {
      p.fixedStep(kStep);
      EXPECT_NEAR(rb->velocity.x, c.velocity.x, 1e-5f);
    }
  }
}

TEST_F(PhysicsTest, WorldLoopRunsPhysicsAfterFixedUpdate) {
  // A force pushed from fixedUpdate acts in the same fixed step.
  struct Pusher : Component {
    void fixedUpdate() override { gameObject().getComponent<Rigidbody>()->addForce({4, 0, 0}); }
  };
  GameObject& o = object("body", {});
  auto* rb = o.addComponent<Rigidbody>();
  o.addComponent<Pusher>();
  world.step(kStep + 0.001);
  EXPECT_NEAR(rb->velocity.x, 4 * kStep, 1e-6f);
  EXPECT_NEAR(o.position().x, 4 * kStep * kStep, 1e-7f);
}

TEST_F(PhysicsTest, VolumesFollowRotationAndScale) {
  auto yaw = [](float degrees) { return Quat::euler(0, degrees, 0); };
  struct Case {
    const char* name;
    bool aBox;
    Vec3 aSize;  // box size, or radius in x
    Quat aRotation;
    Vec3 aScale;
    bool bBox;
    Vec3 bSize;
    Vec3 bPosition;
    Quat bRotation;
    bool overlap;
  } cases[] = {
      {"spheres apart",
       false,
       {1, 0, 0},
       {},
       {1, 1, 1},
       false,
       {1, 0, 0},
       {2.01f, 0, 0},
       {},
       false},
      {"spheres touch", false, {1, 0, 0}, {}, {1, 1, 1}, false, {1, 0, 0}, {2, 0, 0}, {}, true},
      {"sphere scaled by largest axis",
       false,
       {0.5f, 0, 0},
       {},
       {1, 3, 1},
       false,
       {0.1f, 0, 0},
       {1.55f, 0, 0},
       {},
       true},
      // Inside the yawed box's axis-aligned bounds but outside the box itself.
      {"sphere off a yawed box corner",
       true,
       {2, 2, 2},
       yaw(45),
       {1, 1, 1},
       false,
       {0.1f, 0, 0},
       {1.2f, 0, 1.2f},
       {},
       false},
      {"sphere at a yawed box corner",
       true,
       {2, 2, 2},
       yaw(45),
       {1, 1, 1},
       false,
       {0.1f, 0, 0},
       {1.45f, 0, 0},
       {},
       true},
      {"sphere at a scaled box end",
       true,
       {1, 1, 1},
       {},
       {4, 1, 1},
       false,
       {0.1f, 0, 0},
       {2.05f, 0, 0},
       {},
       true},
      {"sphere past a scaled box end",
       true,
       {1, 1, 1},
       {},
       {4, 1, 1},
       false,
       {0.1f, 0, 0},
       {2.15f, 0, 0},
       {},
       false},
      {"boxes, one yawed, meet",
       true,
       {2, 2, 2},
       {},
       {1, 1, 1},
       true,
       {2, 2, 2},
       {2.3f, 0, 0},
       yaw(45),
       true},
      {"boxes, one yawed, apart",
       true,
       {2, 2, 2},
       {},
       {1, 1, 1},
       true,
       {2, 2, 2},
       {2.5f, 0, 0},
       yaw(45),
       false},
      // Bounds overlap, the boxes do not: only the separating-axis test tells.
      {"yawed boxes side by side",
       true,
       {2, 2, 2},
       yaw(45),
       {1, 1, 1},
       true,
       {2, 2, 2},
       {2, 0, 2},
       yaw(45),
       false},
      {"boxes tilted into each other",
       true,
       {2, 2, 2},
       Quat::euler(0, 0, 45),
       {1, 1, 1},
       true,
       {2, 2, 2},
       {2.3f, 0, 0},
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& a = *w.create("a");
    a.setRotation(c.aRotation);
    a.setLocalScale(c.aScale);
    GameObject& b = *w.create("b");
    b.setPosition(c.bPosition);
    b.setRotation(c.bRotation);
    Collider* ca = c.aBox ? static_cast<Collider*>(a.addComponent<BoxCollider>())
                          : a.addComponent<SphereCollider>();
    Collider* cb = c.bBox ? static_cast<Collider*>(b.addComponent<BoxCollider>())
                          : b.addComponent<SphereCollider>();
    if (auto* s = dynamic_cast<SphereCollider*>(ca)) s->radius = c.aSize.x;
    if (auto* s = dynamic_cast<BoxCollider*>(ca)) s->size = c.aSize;
    if (auto* s = dynamic_cast<SphereCollider*>(cb)) s->radius = c.bSize.x;
    if (auto* s = dynamic_cast<BoxCollider*>(cb)) s->size = c.bSize;
    EXPECT_EQ(ca->overlaps(*cb), c.overlap);
    EXPECT_EQ(cb->overlaps(*ca), c.overlap);
  }
}

// A box keeps the axes it worked out while its rotation, scale and size stay the same: every
// change between steps (its own or a parent's) must show at the next step.
TEST_F(PhysicsTest, BoxVolumeFollowsEachChangeBetweenSteps) {
  GameObject& holder = object("holder", {});
  GameObject& bar = object("bar", {}, holder.ref());
  BoxCollider& barBox = box(bar, {10, 1, 1}, true);  // reaches 5 along its own x
  GameObject& probe = object("probe", {4, 0, 0});
  sphere(probe, 0, false);
  spy(probe);
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool inside;
  } changes[] = {
      {"as built", [] {}, true},
      {"turned a quarter", [&] { bar.setLocalRotation(Quat::euler(0, 90, 0)); }, false},
      {"turned back", [&] { bar.setLocalRotation(Quat{}); }, true},
      {"parent turned a quarter", [&] { holder.setRotation(Quat::euler(0, 90, 0)); }, false},
      {"parent turned back", [&] { holder.setRotation(Quat{}); }, true},
      {"shrunk by its scale",
       [&] {
         bar.setLocalScale({0.5f, 1, 1});
       },
       false},
      {"parent grown",
       [&] {
         holder.setLocalScale({2, 1, 1});
       },
       true},
      {"shortened",
       [&] {
         barBox.size = {4, 1, 1};
       },
       false},
      {"moved onto the probe",
       [&] {
         holder.setPosition({3, 0, 0});
       },
       true},
  };
  bool inside = false;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    step();
    const std::vector<Contact> heard = take();
    if (c.inside == inside) {
      EXPECT_TRUE(heard.empty());
    } else {
      ASSERT_EQ(heard.size(), 1u);
      EXPECT_EQ(heard[0].entered, c.inside);
    }
    inside = c.inside;
  }
}

// A volume whose placement is broken (a NaN or an infinity anywhere in its bounds) overlaps
// nothing, and the others in the same step are found as usual.
TEST_F(PhysicsTest, BrokenPlacementOverlapsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Broken {
    const char* name;
    std::function<void(GameObject&)> apply;
  } cases[] = {
      {"NaN in x",
       [&](GameObject& o) {
         o.setPosition({nan, 0, 0});
       }},
      {"NaN in z",
       [&](GameObject& o) {
         o.setPosition({0, 0, nan});
       }},
      {"infinity in y",
       [&](GameObject& o) {
         o.setPosition({0, inf, 0});
       }},
      {"minus infinity in z",
       [&](GameObject& o) {
         o.setPosition({0, 0, -inf});
       }},
      {"infinite scale",
       [&](GameObject& o) {
         o.setLocalScale({inf, 1, 1});
       }},
      {"NaN rotation",
       [&](GameObject& o) {
         o.setLocalRotation({nan, 0, 0, 1});
       }},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Physics& p = WorldInternals::system<Physics>(w);
    std::vector<Contact> seen;
    loggingZone(w, seen).radius = 1e30f;
    GameObject& broken = *w.create("broken");
    broken.addComponent<BoxCollider>();
    c.apply(broken);
    GameObject& sound = *w.create("sound");
    auto* soundSphere = sound.addComponent<SphereCollider>();
    p.fixedStep(kStep);
    EXPECT_EQ(seen, (std::vector<Contact>{{"zone", true, soundSphere}}));
    EXPECT_EQ(p.pairCount(), 1u);
  }
}

TEST_F(PhysicsTest, ChildColliderUsesWorldPlacement) {
  GameObject& parent = object("parent", {10, 0, 0});
  parent.setRotation(Quat::euler(0, 90, 0));
  parent.setLocalScale({2, 2, 2});
  GameObject& child = object("child", {}, parent.ref());
  child.setLocalPosition({0, 0, 1});  // forward of a parent turned to +x: world (12, 0, 0)
  BoxCollider& b = box(child, {1, 1, 1}, true);
  b.center = {0, 0, 1};  // one more local unit forward, scaled: world (14, 0, 0)
  EXPECT_NEAR(b.worldCenter().x, 14, 1e-4f);
  EXPECT_EQ(physics().overlapPoint({14.9f, 0, 0}).size(), 1u);
  EXPECT_EQ(physics().overlapPoint({15.1f, 0, 0}).size(), 0u);
}

// A content folder holding one scene whose settings give gravity and a layer matrix.
class SceneFolder {
 public:
  SceneFolder()
      : dir_(std::filesystem::temp_directory_path() /
             ("arena-physics-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes.json") << R"(["Arena"])";
    std::ofstream(dir_ / "scenes" / "Arena.json") << R"({
      "settings": {"gravity": [0, -2, 0], "layers": ["Default", "Player", "Bullet"],
                   "collide": [["Player", "Bullet"]]},
      "objects": [
        {"name": "Zone", "layer": "Player",
         "components": [{"kind": "SphereCollider", "isTrigger": true, "radius": 2}]},
        {"name": "Bullet", "layer": "Bullet", "position": [1, 0, 0],
         "components": [{"kind": "SphereCollider", "radius": 0.5},
                        {"kind": "Rigidbody", "useGravity": true}]},
        {"name": "Stray", "position": [-1, 0, 0],
         "components": [{"kind": "SphereCollider", "radius": 0.5}]}
      ]})";
  }
  ~SceneFolder() { std::filesystem::remove_all(dir_); }
  std::string path() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

TEST(PhysicsScene, SceneSettingsGiveGravityAndLayers) {
  SceneFolder folder;
  World w(folder.path());
  w.loadSceneNow("Arena");
  Physics& p = WorldInternals::system<Physics>(w);
  p.fixedStep(kStep);
  EXPECT_EQ(p.colliderCount(), 3u);
  EXPECT_EQ(p.pairCount(), 1u);  // the stray body's layer does not meet the zone's
  EXPECT_NEAR(w.findByName("Bullet")->getComponent<Rigidbody>()->velocity.y, -2 * kStep, 1e-6f);
}

TEST(PhysicsScene, SceneLoadFromAHandlerEndsTheDelivery) {
  // Loading a scene at once frees every object of the old one in the middle of the delivery:
  // the bullet, which would hear next, must not be reached.
  SceneFolder folder;
  World w(folder.path());
  w.loadSceneNow("Arena");
  std::vector<Contact> seen;
  auto* zoneSpy = w.findByName("Zone")->addComponent<ContactSpy>();
  zoneSpy->log = &seen;
  zoneSpy->react = [&](ContactSpy&, Collider&, bool) { w.loadSceneNow("Arena"); };
  w.findByName("Bullet")->addComponent<ContactSpy>()->log = &seen;
  Physics& p = WorldInternals::system<Physics>(w);
  p.fixedStep(kStep);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].receiver, "Zone");
  p.fixedStep(kStep);  // the new scene's pair
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(p.pairCount(), 1u);
  EXPECT_EQ(p.colliderCount(), 3u);
}

// The pair search finds exactly the pairs an all-pairs search finds, over crowds with triggers of
// very different sizes (down to points), boxes at any yaw, layers, colliders sharing an object,
// and layouts that crowd the sweep: a line, a single spot, a tower, one giant trigger.
TEST_F(PhysicsTest, PairSearchFindsTheSamePairsAsAllPairs) {
  SceneSettings settings;
  settings.layers = {"Default", "Player", "Bullet"};
  settings.collide = {{"Default", "Default"}, {"Player", "Bullet"}, {"Player", "Player"}};

  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  struct Layout {
    const char* name;
    std::function<Vec3(int)> place;
    bool pointTriggers = false;
    bool giant = false;
  } layouts[] = {
      {"cluster and field",
       [&](int i) {
         float spread = i % 3 == 0 ? 15 : 200;
         return Vec3{uniform(-spread, spread), uniform(-2, 2), uniform(-spread, spread)};
       }},
      {"points on a line",
       [&](int) {
         return Vec3{uniform(-100, 100), 0, 0};
       },
       true},
      {"one spot",
       [&](int) {
         return Vec3{3, 3, 3};
       },
       true},
      {"tower",
       [&](int) {
         return Vec3{uniform(-1, 1), uniform(-200, 200), uniform(-1, 1)};
       }},
      {"one giant",
       [&](int) {
         return Vec3{uniform(-300, 300), 0, uniform(-300, 300)};
       },
       false, true},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    World w;
    Physics& p = WorldInternals::system<Physics>(w);
    p.sceneLoaded(settings);
    std::vector<Collider*> all;
    for (int i = 0; i < 500; ++i) {
      GameObject& o = *w.create("o");
      o.setPosition(layout.place(i));
      o.setLayer(static_cast<int>(rng() % 3));
      o.setEulerAngles({0, uniform(0, 360), 0});
      o.addComponent<Rigidbody>()->velocity = {uniform(-20, 20), 0, uniform(-20, 20)};
      bool trigger = rng() % 4 == 0;
      float size = rng() % 50 == 0 ? uniform(20, 60) : uniform(0.2f, 3);
      const bool giant = layout.giant && i == 250;
      Collider* c = nullptr;
      if (giant) {
        o.setLayer(1);
        trigger = true;
        c = o.addComponent<SphereCollider>();
        static_cast<SphereCollider*>(c)->radius = 1000;
      } else if (trigger && layout.pointTriggers) {
        c = o.addComponent<Collider>();
      } else if (rng() % 2) {
        auto* s = o.addComponent<SphereCollider>();
        s->radius = size / 2;
        c = s;
      } else {
        auto* b = o.addComponent<BoxCollider>();
        b->size = {size, uniform(0.5f, 2), uniform(0.5f, 4)};
        c = b;
      }
      c->isTrigger = trigger;
      all.push_back(c);
      if (rng() % 10 == 0) {
        auto* extra = o.addComponent<SphereCollider>();
        extra->isTrigger = !trigger;
        all.push_back(extra);
      }
    }

    for (int s = 0; s < 3; ++s) {
      p.fixedStep(kStep);
      std::vector<ColliderShape> shapes;
      for (const Collider* c : all) shapes.push_back(c->worldShape());
      size_t expected = 0;
      for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
          const Collider& a = *all[i];
          const Collider& b = *all[j];
          if (&a.gameObject() == &b.gameObject() || !(a.isTrigger || b.isTrigger)) continue;
          if (!settings.layersMeet(a.layer(), b.layer())) continue;
          if (overlaps(shapes[i], shapes[j])) ++expected;
        }
      EXPECT_GT(expected, 20u);
      EXPECT_EQ(p.pairCount(), expected) << "step " << s;
    }
  }
}

}  // namespace
