// A template's copy leaves its inactive parts waiting until something reaches them
// (World::instantiate), and what it then makes is what the copy would have made at once. The
// template (tests/engine/data/templates/Armed.json): a root whose Holder names Gun and Body's
// spy; Body, whose spy names Pouch/Coin and Named's spy; Gun, inactive, whose spy names its
// Holster and its second Round's spy and whose Holder names the root and Body's spy; Gun's two
// Rounds and its inactive Holster; and three inactive parts that must not wait: Named (named by a
// component reference), Kit (its values name a template) and Pouch (an object inside it is named).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api/world.h"
#include "engine/core/tree_depth.h"
#include "support/spy.h"
#include "support/test_world.h"

using namespace engine;

namespace {

class Holder : public Component {
  ENGINE_KIND(Holder)
 public:
  ObjectRef target;
  Ref<TestSpy> spy;
  TemplateRef blast;
  bool reachOnDestroy = false;  // resolves `target` in its removal handler
  template <class A>
  void fields(A& a) {
    a("target", target);
    a("spy", spy);
    a("blast", blast);
    a("reachOnDestroy", reachOnDestroy);
  }
  void onDestroy() override {
    if (reachOnDestroy)
      if (GameObject* o = target.get()) o->setName("reached");
  }
};
ENGINE_REGISTER(Holder, Component)

constexpr size_t kArmedObjects = 10;

struct ArmedWorld : TestWorld {
  TemplateRef armed = world.resources().loadTemplate("Armed");
  ObjectRef copy() { return world.instantiate(armed, {}, Quat::identity()); }
};

// Whether the object a path names is still waiting to be made. Finding by path reads names
// only, so it makes nothing.
bool waits(const ObjectRef& root, const std::string& path) {
  ObjectRef found = root->find(path);
  EXPECT_TRUE(found.world()) << path << " is not there";
  return !found.peek();
}

std::vector<std::string> activeSpies(World& w) {
  std::vector<std::string> out;
  for (TestSpy* s : w.findObjectsOfType<TestSpy>()) out.push_back(s->label);
  return out;
}

}  // namespace

TEST(WaitingParts, OnlyInactivePartsNothingElseNamesWait) {
  ArmedWorld t;
  ASSERT_TRUE(t.armed);
  ObjectRef a = t.copy();
  const struct {
    const char* path;
    bool waits;
  } cases[] = {
      {"Gun", true},    {"Body", false},  // active
      {"Named", false},                   // a component reference from Body names its spy
      {"Kit", false},    // its values name a template, which a copy loads as it is made
      {"Pouch", false},  // Body names an object inside it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(waits(a, c.path), c.waits);
  }
  // Waiting objects count as objects; making them changes no count.
  const size_t before = t.world.objectCount();
  t.copy();
  EXPECT_EQ(t.world.objectCount(), before + kArmedObjects);
  a->find("Gun").get();
  EXPECT_EQ(t.world.objectCount(), before + kArmedObjects);
}

TEST(WaitingParts, AreMadeAsTheCopyWouldHaveMadeThem) {
  ArmedWorld t;
  ObjectRef a = t.copy(), b = t.copy();
  a->setPosition({10, 0, 0});
  ObjectRef gunRef = a->child(1);  // a child by index is a handle: nothing is made yet
  ASSERT_FALSE(gunRef.peek());
  GameObject& gun = *gunRef;
  EXPECT_EQ(gun.name(), "Gun");
  EXPECT_EQ(gun.parent(), a);
  EXPECT_FALSE(gun.activeSelf());
  EXPECT_FALSE(gun.activeInHierarchy());
  EXPECT_NEAR(gun.position().x, 12, 1e-5);
  EXPECT_EQ(gun.siblingIndex(), 1);
  EXPECT_EQ(gun.path(), "Armed/Gun");
  ASSERT_EQ(gun.childCount(), 3);
  EXPECT_TRUE(waits(a, "Gun/Holster"));  // a part inside a part waits in turn
  // References inside the part go to its own objects, those outside it to this copy's.
  auto* gunSpy = gun.getComponent<TestSpy>();
  auto* gunHolder = gun.getComponent<Holder>();
  ObjectRef round1 = gun.find("Round[1]");
  EXPECT_EQ(gunSpy->target, gun.find("Holster"));
  EXPECT_EQ(gunSpy->peer.get(), round1->getComponent<TestSpy>());
  EXPECT_EQ(gunHolder->target, a);
  EXPECT_EQ(gunHolder->spy.get(), a->find("Body")->getComponent<TestSpy>());
  auto* round0 = gun.child(0)->getComponent<TestSpy>();
  EXPECT_EQ(round0->target, gunRef);
  EXPECT_EQ(round0->hits, 3);
  // Made, it is still asleep: nothing ran on it.
  EXPECT_TRUE(t.journal().startingWith("gun.").empty());
  // A write to one copy reaches neither another copy nor the template.
  gunSpy->label = "changed";
  round0->hits = 9;
  EXPECT_EQ(b->find("Gun")->getComponent<TestSpy>()->label, "gun");
  EXPECT_EQ(b->find("Gun/Round")->getComponent<TestSpy>()->hits, 3);
  EXPECT_EQ(t.armed.root->find("Gun/Round")->getComponent<TestSpy>()->hits, 3);
  EXPECT_EQ(t.armed.root->find("Gun")->getComponent<TestSpy>()->label, "gun");
}

TEST(WaitingParts, TakeTheirPlaceInCreationOrder) {
  ArmedWorld t;
  ObjectRef a = t.copy();
  ObjectRef later = t.world.create("Later");
  later->addComponent<TestSpy>()->label = "later";
  t.frames(1);
  // Made and woken after "later", the gun's spies still come before it, as made with the copy.
  a->find("Gun")->setActive(true);
  EXPECT_EQ(activeSpies(t.world),
            (std::vector<std::string>{"body", "gun", "round0", "round1", "later"}));
  a->find("Body")->setActive(false);
  EXPECT_EQ(t.world.findObjectOfType<TestSpy>()->label, "gun");
}

TEST(WaitingParts, WalksOverActiveObjectsLeaveThemWaiting) {
  const struct {
    const char* what;
    void (*act)(World&, GameObject&);
  } cases[] = {
      {"a message to the tree", [](World&, GameObject& a) { a.broadcastMessage("Hit"); }},
      {"finding by tag", [](World& w, GameObject&) { w.findAllWithTag("Untagged"); }},
      {"finding by name", [](World& w, GameObject&) { w.findByName("Round"); }},
      {"finding a behaviour by kind name",
       [](World& w, GameObject&) { callBehaviour(w, "Holder", "None"); }},
      {"a component below", [](World&, GameObject& a) { a.getComponentInChildren<Holder>(); }},
      {"paths", [](World& w, GameObject& a) { w.findByPath(a.find("Body")->path() + "/../Gun"); }},
      {"deactivation and activation",
       [](World&, GameObject& a) {
         a.setActive(false);
         a.setActive(true);
       }},
      {"the depth of the tree", [](World&, GameObject& a) { EXPECT_EQ(treeHeight(a), 3); }},
      {"a frame", [](World& w, GameObject&) { w.step(0.02); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ArmedWorld t;
    ObjectRef a = t.copy();
    c.act(t.world, *a);
    EXPECT_TRUE(waits(a, "Gun"));
  }
}

TEST(WaitingParts, GoWithTheirTree) {
  for (bool reachedOnTheWayOut : {false, true}) {
    SCOPED_TRACE(reachedOnTheWayOut ? "made by a removal handler" : "never made");
    ArmedWorld t;
    const size_t before = t.world.objectCount();
    ObjectRef a = t.copy();
    ObjectRef gun = a->find("Gun");
    auto* holder = a->getComponent<Holder>();
    holder->reachOnDestroy = reachedOnTheWayOut;
    t.world.destroy(a);
    t.frames(1);
    EXPECT_FALSE(gun);
    EXPECT_EQ(t.world.objectCount(), before);
  }
}
