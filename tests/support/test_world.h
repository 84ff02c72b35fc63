// A world over the engine tests' own content folder.
#pragma once

#include "engine/core/world.h"
#include "support/spy.h"

inline std::string engineTestContent() { return std::string(ARENA_TEST_DIR) + "/engine/data"; }

struct TestWorld {
  engine::World world{engineTestContent()};
  TestWorld() { Journal::lines().clear(); }
  void frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
};
