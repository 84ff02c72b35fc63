// Per-scene settings read from the "settings" object of a scene file.
#pragma once

#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/math/vec.h"

namespace engine {

struct BoxObstacle {
  Vec3 center;
  Vec3 size{1, 1, 1};
  template <class A>
  void fields(A& a) {
    a("center", center);
    a("size", size);
  }
};

// The walkable floor of a scene: a polygon in the x-z plane (points as (x, z)) minus obstacles.
struct ArenaSettings {
  std::vector<Vec2> outline;
  std::vector<BoxObstacle> obstacles;
  float cellSize = 1.0f;
  template <class A>
  void fields(A& a) {
    a("outline", outline);
    a("obstacles", obstacles);
    a("cellSize", cellSize);
  }
};

struct SceneSettings {
  float fixedStep = 0.02f;
  Vec3 gravity{0, -9.81f, 0};
  // Layer names by index; `collide` lists the pairs of layers that meet (by name).
  std::vector<std::string> layers{"Default"};
  std::vector<std::vector<std::string>> collide;
  ArenaSettings arena;
  template <class A>
  void fields(A& a) {
    a("fixedStep", fixedStep);
    a("gravity", gravity);
    a("layers", layers);
    a("collide", collide);
    a("arena", arena);
  }
  int layerIndex(const std::string& name) const;
  // Whether two layers meet; with no `collide` list every layer meets every layer.
  bool layersMeet(int a, int b) const;
};

}  // namespace engine
