// The world's singletons: found by kind and cached until the object goes, or registered with
// the first one winning; each world with its own places; abstract kinds found through whichever
// kind implements them.
#include "engine/api/singletons.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/test_world.h"

namespace {

// An interface two kinds implement; nothing can be made of it.
class Beacon : public engine::Component {
  ENGINE_KIND(Beacon)
 public:
  virtual int signal() const = 0;
};
ENGINE_REGISTER(Beacon, engine::Component)

class Lamp : public Beacon {
  ENGINE_KIND(Lamp)
 public:
  int value = 1;
  int signal() const override { return value; }
};
ENGINE_REGISTER(Lamp, Beacon)

class Horn : public Beacon {
  ENGINE_KIND(Horn)
 public:
  int signal() const override { return 2; }
};
ENGINE_REGISTER(Horn, Beacon)

template <class T>
T* add(TestWorld& t, const std::string& name) {
  return t.scene().object(name).addComponent<T>();
}

}  // namespace

TEST(Singletons, FoundByKindIsCachedUntilItsObjectGoes) {
  TestWorld t;
  engine::Singletons& s = t.world.singletons();
  EXPECT_EQ(s.find<Lamp>(), nullptr);
  Lamp* first = add<Lamp>(t, "first");
  EXPECT_EQ(s.find<Lamp>(), first) << "an empty answer is not cached";

  // Once cached, the lamp stays the answer though a lookup would now find another one (it is
  // inactive): only the removal of its object ends it.
  Lamp* second = add<Lamp>(t, "second");
  first->gameObject().setActive(false);
  EXPECT_EQ(s.find<Lamp>(), first);
  t.world.destroy(first->object());
  EXPECT_EQ(s.find<Lamp>(), first) << "still there until the frame ends";
  t.frames(1);
  EXPECT_EQ(s.find<Lamp>(), second);
}

TEST(Singletons, AnAbstractKindIsFoundThroughItsImplementations) {
  TestWorld t;
  add<Horn>(t, "horn");
  add<Lamp>(t, "lamp");
  const engine::Singletons& s = std::as_const(t.world).singletons();
  ASSERT_NE(s.find<Beacon>(), nullptr);
  EXPECT_EQ(s.find<Beacon>()->signal(), 2) << "the first made, whatever its kind";
  EXPECT_EQ(s.find<Lamp>()->signal(), 1) << "a place per kind";
  // Data can name no abstract kind: nothing could be made of it.
  EXPECT_EQ(engine::Registry::instance().find("Beacon"), nullptr);
  EXPECT_NE(engine::Registry::instance().find("Lamp"), nullptr);
}

TEST(Singletons, TheFirstRegisteredWinsAndOutlivesSceneLoads) {
  TestWorld t;
  engine::Singletons& s = t.world.singletons();
  Lamp* first = add<Lamp>(t, "first");
  Lamp* copy = add<Lamp>(t, "copy");
  EXPECT_EQ(s.registered<Lamp>(), nullptr) << "registered, never found";
  EXPECT_TRUE(s.enrol(*first));
  EXPECT_FALSE(s.enrol(*copy));
  EXPECT_TRUE(s.enrol(*first)) << "enrolling again keeps the place";
  EXPECT_EQ(s.registered<Lamp>(), first);

  t.world.dontDestroyOnLoad(first->object());
  t.world.loadSceneNow("Spy");
  EXPECT_EQ(s.registered<Lamp>(), first);

  t.world.destroy(first->object());
  t.frames(1);
  EXPECT_EQ(s.registered<Lamp>(), nullptr);
  Lamp* next = add<Lamp>(t, "next");
  EXPECT_TRUE(s.enrol(*next)) << "the place is free once its holder is gone";
  EXPECT_EQ(s.registered<Lamp>(), next);
}

TEST(Singletons, EachWorldHasItsOwnPlaces) {
  TestWorld a;
  TestWorld b;
  Lamp* inA = add<Lamp>(a, "lamp");
  ASSERT_TRUE(a.world.singletons().enrol(*inA));
  ASSERT_EQ(a.world.singletons().find<Lamp>(), inA);
  EXPECT_EQ(b.world.singletons().find<Lamp>(), nullptr);
  EXPECT_EQ(b.world.singletons().registered<Lamp>(), nullptr);
  Lamp* inB = add<Lamp>(b, "lamp");
  EXPECT_TRUE(b.world.singletons().enrol(*inB)) << "a's holder does not hold b's place";
  EXPECT_EQ(b.world.singletons().find<Lamp>(), inB);
  EXPECT_EQ(a.world.singletons().find<Lamp>(), inA);
}
