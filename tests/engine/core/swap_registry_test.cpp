// The systems' registry: constant-time add and remove, each item knowing its own place.
#include "engine/core/swap_registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The registry writes an item's index into slot through the member pointer, so one Item has room
// for its place in a single registry at a time.
struct Item {
  int id = 0;
  size_t slot = SIZE_MAX;
};
using Registry = engine::SwapRegistry<Item, &Item::slot>;

std::vector<int> ids(const Registry& r) {
  std::vector<int> out;
  for (Item* i : r) out.push_back(i->id);
  return out;
}

TEST(SwapRegistry, RemovingMovesTheLastIntoTheGapAndKeepsEverySlotTrue) {
  Item a{1}, b{2}, c{3}, d{4};
  Registry r;
  for (Item* i : {&a, &b, &c, &d}) EXPECT_TRUE(r.add(i));
  EXPECT_FALSE(r.add(&b)) << "already registered";
  EXPECT_FALSE(r.add(nullptr));

  // b sits in slot 1 of four, so d moves from slot 3 into slot 1 and the order becomes 1, 4, 3.
  EXPECT_TRUE(r.remove(&b));
  EXPECT_EQ(ids(r), (std::vector<int>{1, 4, 3}));
  EXPECT_EQ(b.slot, Registry::kNotRegistered);
  EXPECT_TRUE(r.remove(&c));  // the last one
  EXPECT_EQ(ids(r), (std::vector<int>{1, 4}));
  EXPECT_FALSE(r.remove(&c)) << "removed twice";
  for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i]->slot, i);

  EXPECT_TRUE(r.add(&b));
  EXPECT_EQ(ids(r), (std::vector<int>{1, 4, 2}));
}

TEST(SwapRegistry, AnItemOfAnotherRegistryIsNotRemovedHere) {
  Item a{1}, b{2}, other{3};
  Registry r, elsewhere;
  r.add(&a);
  r.add(&b);
  // Slot 0 is also a valid index in r, where a sits. Going by the index alone would remove a, so
  // membership has to depend on which item is stored there.
  elsewhere.add(&other);  // slot 0, like a
  EXPECT_FALSE(r.contains(&other));
  EXPECT_FALSE(r.remove(&other));
  EXPECT_EQ(ids(r), (std::vector<int>{1, 2}));
  EXPECT_EQ(other.slot, 0u);
}

}  // namespace
