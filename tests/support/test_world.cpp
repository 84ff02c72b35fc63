#include "support/test_world.h"

namespace {
TestWorld* gNewest = nullptr;
}

std::string engineTestContent() { return std::string(ARENA_TEST_DIR) + "/engine/data"; }
std::string gameContent() { return ARENA_CONTENT_DIR; }

TestWorld::TestWorld(const std::string& contentDir) : world(contentDir), previous_(gNewest) {
  gNewest = this;
}

TestWorld::~TestWorld() {
  if (gNewest == this) gNewest = previous_;
}

TestWorld* TestWorld::newest() { return gNewest; }

void TestWorld::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) world.step(dt);
}

void TestWorld::seconds(double s, double dt) { frames(static_cast<int>(s / dt + 0.5), dt); }
