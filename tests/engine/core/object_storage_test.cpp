// Objects live in their world's own storage: the sanitizer build must still report a pointer
// to a removed object, as it did when each object was a heap block of its own.
#include <gtest/gtest.h>

#include "engine/api/world.h"
#include "support/test_world.h"

using namespace engine;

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
