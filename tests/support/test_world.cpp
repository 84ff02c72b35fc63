/*
 * Builds a world over a content folder and steps it by whole frames of equal length.
 */
#include "support/test_world.h"

std::string engineTestContent() { return std::string(ARENA_TEST_DIR) + "/engine/data"; }
std::string gameContent() { return ARENA_CONTENT_DIR; }

TestWorld::TestWorld(const std::string& contentDir) : world(contentDir) {}

void TestWorld::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) world.step(dt);
}

// The 0.5 rounds to the nearest frame: 1.0 / 0.02 gives 50.
void TestWorld::seconds(double s, double dt) { frames(static_cast<int>(s / dt + 0.5), dt); }
