// The tests' world: stepped by explicit frames, with its own spy journal. By default it reads
// the engine tests' content folder; pass gameContent() for the game's templates and scenes.
#pragma once

#include <string>

#include "engine/api/world.h"
#include "engine/core/world_internals.h"
#include "support/journal.h"
#include "support/scene_builder.h"
#include "support/spy.h"

std::string engineTestContent();
std::string gameContent();

class TestWorld {
 public:
  explicit TestWorld(const std::string& contentDir = engineTestContent());
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::World world;

  SpyJournal& journal() { return engine::WorldInternals::system<SpyJournal>(world); }
  SceneBuilder scene() { return SceneBuilder(world); }
  // `n` frames of `dt` seconds of real time each.
  void frames(int n, double dt = 0.02);
  // Frames of `dt` until `s` seconds have passed, rounded to whole frames.
  void seconds(double s, double dt = 0.02);
  // Game time.
  double now() const { return world.time().time; }
};
