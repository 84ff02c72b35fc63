// Objects live in their world's own storage (a PlacePool): the sanitizer build must still report
// a pointer to a removed object, as it did when each object was a heap block of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/api/world.h"
#include "engine/core/place_pool.h"
#include "support/test_world.h"

using namespace engine;

TEST(PlacePool, PlacesNeverOverlapAcrossBlocksAndTheLatestFreedComesBack) {
  struct Case {
    size_t place, firstBlock, largestBlock;
  } cases[] = {{1, 1, 1}, {8, 2, 4}, {24, 3, 8}, {136, 32, 256}, {1000, 8, 64}};
  for (const Case& c : cases) {
    PlacePool pool(c.place, c.firstBlock, c.largestBlock);
    ASSERT_GE(pool.place(), c.place);
    std::vector<unsigned char*> taken;
    for (int i = 0; i < 300; ++i) {
      auto* p = static_cast<unsigned char*>(pool.take());
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(void*), 0u) << c.place;
      std::memset(p, i & 0xff, c.place);
      taken.push_back(p);
    }
    // Writing a whole place reaches no other.
    for (size_t i = 0; i < taken.size(); ++i)
      for (size_t k = 0; k < c.place; ++k)
        ASSERT_EQ(taken[i][k], i & 0xff) << "place " << c.place << " #" << i << " byte " << k;
    pool.give(taken[7]);
    pool.give(taken[123]);
    EXPECT_EQ(pool.take(), taken[123]) << c.place;
    EXPECT_EQ(pool.take(), taken[7]) << c.place;
    for (unsigned char* p : taken) pool.give(p);
  }
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ObjectStorageDeathTest, AStalePointerToARemovedObjectIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TestWorld t;
        GameObject* stale = t.world.create("gone").get();
        t.world.destroy(stale->ref());
        t.frames(1);
        [[maybe_unused]] volatile bool active = stale->activeSelf();
      },
      "use-after-poison");
}
#endif
