// Messages by name: who hears a broadcast and in what order while handlers change the tree,
// and answers by kind that follow kinds gaining or replacing operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_world.h"

using namespace engine;

namespace {
// A spy of a kind the test makes and changes as it goes.
struct Listener : TestSpy {
  inline static const ComponentKind* next = nullptr;  // the kind the next one made takes
  const ComponentKind* own = next;
  std::function<void()> onPing;
  const ComponentKind& kind() const override { return *own; }
};

Operation noting(const std::string& name, const std::string& heard) {
  Operation op;
  op.name = name;
  op.call = [heard](Component& c, const Arg&) {
    auto& l = static_cast<Listener&>(c);
    l.note(heard);
    if (heard == "ping" && l.onPing) l.onPing();
  };
  return op;
}

Listener& listen(ObjectRef o, const ComponentKind& kind, const std::string& label) {
  Listener::next = &kind;
  auto* l = o->addComponent<Listener>();
  l->label = label;
  return *l;
}
}  // namespace

// The children a level holds when the walk reaches it are the ones visited, each only while
// active when its turn comes; a handler may broadcast again, over another tree, in between.
TEST(Messages, ABroadcastKeepsItsOrderWhileHandlersChangeTheTree) {
  ComponentKind kind("Listener", &TestSpy::staticKind(), nullptr);
  kind.addOperation(noting("Ping", "ping"));
  kind.addOperation(noting("Pong", "pong"));
  TestWorld t;
  ObjectRef root = t.world.create("root");
  ObjectRef other = t.world.create("other");
  listen(other, kind, "other");
  listen(t.world.create("other kid", other), kind, "other kid");
  std::vector<ObjectRef> kids;
  for (int i = 0; i < 12; ++i) {  // more than a short list holds in place
    kids.push_back(t.world.create("k", root));
    listen(kids.back(), kind, "k" + std::to_string(i));
  }
  ObjectRef grandchild = t.world.create("g", kids[3]);
  listen(grandchild, kind, "g");
  listen(root, kind, "root");

  kids[2]->getComponent<Listener>()->onPing = [&] {
    other->broadcastMessage("Pong");
    kids[5]->setActive(false);                           // passed by: inactive at its turn
    listen(t.world.create("late", root), kind, "late");  // not heard: came after the walk began
    grandchild->setParent(kids[9]);                      // heard under k9, where it is at that turn
  };
  t.journal().lines().clear();
  root->broadcastMessage("Ping");
  EXPECT_EQ(t.journal().joined(),
            "root.ping k0.ping k1.ping k2.ping other.pong other kid.pong k5.disable spy.awake "
            "spy.enable k3.ping k4.ping k6.ping k7.ping k8.ping k9.ping g.ping k10.ping k11.ping");

  // The world's walk list is whole again: the next broadcast hears everyone still active.
  kids[2]->getComponent<Listener>()->onPing = nullptr;
  t.journal().lines().clear();
  kids[9]->broadcastMessage("Ping");
  EXPECT_EQ(t.journal().joined(), "k9.ping g.ping");
}

// Answers kept from earlier messages give way when a kind, or a base it inherits from, gains
// or replaces an operation.
TEST(Messages, ReceiversFollowKindsThatGainOrReplaceOperations) {
  ComponentKind base("Base", &TestSpy::staticKind(), nullptr);
  ComponentKind derived("Derived", &base, nullptr);
  TestWorld t;
  ObjectRef o = t.world.create("o");
  Listener& a = listen(o, derived, "a");
  Listener& b = listen(t.world.create("b", o), base, "b");
  a.hits = b.hits = 0;

  o->broadcastMessage("Hit");  // TestSpy's own, through two kinds
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 1);
  EXPECT_FALSE(o->sendMessage("Ping"));

  base.addOperation(noting("Ping", "base ping"));
  derived.addOperation(noting("Hit", "derived hit"));  // replaces TestSpy's for Derived only
  t.journal().lines().clear();
  EXPECT_TRUE(o->sendMessage("Ping"));
  o->broadcastMessage("Hit");
  EXPECT_EQ(t.journal().joined(), "a.base ping a.derived hit");
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 2);

  derived.addOperation(noting("Ping", "derived ping"));
  t.journal().lines().clear();
  o->broadcastMessage("Ping");
  EXPECT_EQ(t.journal().joined(), "a.derived ping b.base ping");
}
