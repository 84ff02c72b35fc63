// Handles carry their world: they resolve only there, and read empty once it is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/world_internals.h"
#include "engine/core/world_table.h"
#include "support/test_world.h"

using namespace engine;

TEST(Handles, AHandleResolvesOnlyInTheWorldItCameFrom) {
  World a(engineTestContent());
  ObjectRef inA = a.create("in A");
  Ref<TestSpy> spyA = inA->addComponent<TestSpy>();
  // A world created later does not capture handles taken before it.
  World b(engineTestContent());
  ObjectRef inB = b.create("in B");
  ASSERT_EQ(inA.id().index, inB.id().index);  // the same slot in each world
  EXPECT_EQ(inA->name(), "in A");
  EXPECT_EQ(inB->name(), "in B");
  EXPECT_EQ(&spyA->world(), &a);
  EXPECT_EQ(inA.world(), &a);
  EXPECT_EQ(inB.world(), &b);
  EXPECT_EQ(WorldInternals::resolve(a, inB.id()), nullptr);
  EXPECT_EQ(WorldInternals::resolve(b, inA.id()), nullptr);
  EXPECT_FALSE(inA == inB);
  EXPECT_EQ(ObjectRef().world(), nullptr);
}

TEST(Handles, ReferencesBetweenWorldsFollowTheirOwnWorld) {
  World a(engineTestContent());
  World b(engineTestContent());
  ObjectRef target = a.create("target");
  Ref<TestSpy> peer = target->addComponent<TestSpy>();
  ObjectRef holder = b.create("holder");
  TestSpy* spy = holder->addComponent<TestSpy>();
  spy->target = target;
  spy->peer = peer;
  // A copy in B keeps references that point outside the copied tree, into A as well.
  ObjectRef copy = b.instantiate(holder, {}, {});
  TestSpy* copied = copy->getComponent<TestSpy>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->target.get(), target.get());
  EXPECT_EQ(copied->peer.get(), peer.get());
  // Removal in A empties them; B's frames do not touch A's objects.
  b.step(0.02);
  EXPECT_TRUE(copied->target);
  a.destroy(target);
  a.step(0.02);
  EXPECT_FALSE(spy->target);
  EXPECT_FALSE(copied->target);
  EXPECT_FALSE(copied->peer);
  EXPECT_TRUE(copy);
}

TEST(Handles, ACopyOfAnotherWorldsTreeOutlivesThatWorld) {
  auto a = std::make_unique<World>(engineTestContent());
  World b(engineTestContent());
  ObjectRef root = a->create("tree");
  root->setTag("Player");
  a->create("leaf", root)->addComponent<TestSpy>()->label = "kept";
  ObjectRef copy = b.instantiate(root, {}, Quat::identity());
  a.reset();
  // Names, tags and values are the copy's own, in its own world.
  EXPECT_EQ(copy->name(), "tree");
  EXPECT_TRUE(copy->compareTag("Player"));
  EXPECT_EQ(copy->child(0)->name(), "leaf");
  EXPECT_EQ(copy->child(0)->getComponent<TestSpy>()->label, "kept");
}

// Handles read the world's table of objects in place: it moves as it grows, and a handle
// beyond its end or of an old generation reads empty rather than whatever lies there.
TEST(Handles, HandlesFollowTheTableOfObjectsAsItGrows) {
  World w(engineTestContent());
  ObjectRef first = w.create("first");
  Ref<TestSpy> spy = first->addComponent<TestSpy>();
  std::vector<ObjectRef> many;
  for (int i = 0; i < 5000; ++i) many.push_back(w.create("o", i % 2 ? many.back() : ObjectRef()));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "first");
  EXPECT_EQ(spy->gameObject().name(), "first");
  EXPECT_EQ(many.back()->name(), "o");
  EXPECT_EQ(many.back().peek(), many.back().get());

  ObjectId beyond = many.back().id();
  beyond.index += 100000;
  EXPECT_FALSE(ObjectRef(beyond));
  EXPECT_EQ(ObjectRef(beyond).peek(), nullptr);
  ObjectId stale = first.id();
  ++stale.gen;
  EXPECT_FALSE(ObjectRef(stale));
}

TEST(Handles, HandlesIntoADestroyedWorldReadEmpty) {
  auto a = std::make_unique<World>(engineTestContent());
  ObjectRef root = a->create("root");
  ObjectRef child = a->create("child", root);
  Ref<TestSpy> spy = child->addComponent<TestSpy>();
  a->step(0.02);
  a.reset();
  EXPECT_FALSE(root);
  EXPECT_FALSE(child);
  EXPECT_FALSE(spy);
  EXPECT_EQ(root.world(), nullptr);
  // Worlds created afterwards, including one in the same table slot, do not revive them.
  const ObjectId old = root.id();
  bool sameSlotSeen = false;
  for (size_t i = 0; i <= world_table::kCapacity && !sameSlotSeen; ++i) {
    World w(engineTestContent());
    ObjectRef r = w.create("other");
    w.create("other child", r);
    sameSlotSeen = r.id().world == old.world;
    if (sameSlotSeen) {
      EXPECT_NE(r.id().worldGen, old.worldGen);
    }
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_FALSE(spy);
  }
  EXPECT_TRUE(sameSlotSeen);
}

TEST(Handles, TooManyWorldsAtOnceIsAClearError) {
  std::vector<std::unique_ptr<World>> worlds;
  try {
    for (size_t i = 0; i <= world_table::kCapacity; ++i)
      worlds.push_back(std::make_unique<World>(engineTestContent()));
    FAIL() << "no error after " << worlds.size() << " worlds";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("too many worlds"), std::string::npos);
  }
  // Those that exist still work, and freeing one makes room again.
  ASSERT_FALSE(worlds.empty());
  ObjectRef o = worlds.back()->create("o");
  EXPECT_EQ(o.world(), worlds.back().get());
  worlds.pop_back();
  EXPECT_NO_THROW(World{engineTestContent()});
}

TEST(Handles, WorldsOnSeveralThreadsKeepTheirHandlesApart) {
  constexpr int kThreads = 6;
  constexpr int kWorldsEach = 20;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      ObjectRef previous;
      for (int i = 0; i < kWorldsEach; ++i) {
        World w(engineTestContent());
        const std::string name = std::to_string(t) + "/" + std::to_string(i);
        ObjectRef o = w.create(name);
        for (int k = 0; k < 20; ++k) w.create("filler", o);
        w.step(0.02);
        if (!o || o->name() != name || o.world() != &w) ++wrong;
        if (previous) ++wrong;  // the world of the last round is gone
        previous = o;
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}
