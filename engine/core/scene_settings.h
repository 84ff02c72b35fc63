// Per-scene settings read from the "settings" object of a scene file.
#pragma once

#include <string>
#include <vector>

#include "../math/vec.h"
#include "archive.h"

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
// A scene's arena is refused when it could not give the bots a floor, or would cost more than a
// scene load can pay: its outline has 3 to kMaxOutlinePoints points around some area, and its
// cells (the outline's extent over cellSize squared) number at most kMaxCells. Each obstacle is
// marked cell by cell over its footprint, so there are at most kMaxObstacles, covering at most
// kMaxObstacleCells cells in all (overlaps counted each time; only the part over the outline's
// extent counts).
struct ArenaSettings {
  static constexpr int kMaxOutlinePoints = 256;
  static constexpr int kMaxObstacles = 256;
  static constexpr double kMaxObstacleCells = 4 * 4'000'000.0;
  static constexpr float kMinCellSize = 0.05f;
  static constexpr float kMaxCellSize = 100;
  static constexpr double kMaxCells = 4'000'000;  // 2000 x 2000; 500 x 500 at a cell of 0.25

  std::vector<Vec2> outline;
  std::vector<BoxObstacle> obstacles;
  float cellSize = 1.0f;
  template <class A>
  void fields(A& a) {
    a("outline", outline, 0, kMaxOutlinePoints);
    a("obstacles", obstacles, 0, kMaxObstacles);
    a("cellSize", cellSize, kMinCellSize, kMaxCellSize);
  }
  // Cells of the mesh build over the outline's extent (0 without an outline).
  double cellCount() const;
  // Cells the obstacles' footprints cover within the outline's extent, summed over obstacles.
  double obstacleCells() const;
  // Why this arena cannot be built ("field: problem"), or empty when it can.
  std::string problem() const;
  // Whether a floor point (x, z) lies inside the outline (even-odd rule; a point on an edge may
  // count either way). False without an outline of three points.
  bool contains(Vec2 point) const;
  // The middle of the outline's extent (the origin without an outline).
  Vec2 centre() const;
};

struct SceneSettings {
  // Fixed steps are 1 ms to 1 s long.
  static constexpr float kMinFixedStep = 0.001f;
  static constexpr float kMaxFixedStep = 1;
  // Objects name layers 0..31; the physics keeps a table of every pair of layers, and `collide`
  // lists each pair at most once.
  static constexpr int kMaxLayers = 32;
  static constexpr int kMaxCollidePairs = kMaxLayers * (kMaxLayers + 1) / 2;

  float fixedStep = 0.02f;
  Vec3 gravity{0, -9.81f, 0};
  // Layer names by index; `collide` lists the pairs of layers that meet (by name).
  std::vector<std::string> layers{"Default"};
  std::vector<std::vector<std::string>> collide;
  ArenaSettings arena;
  template <class A>
  void fields(A& a) {
    a("fixedStep", fixedStep, kMinFixedStep, kMaxFixedStep);
    a("gravity", gravity);
    a("layers", layers, 0, kMaxLayers);
    a("collide", collide, 0, kMaxCollidePairs);
    a("arena", arena);
  }
  int layerIndex(const std::string& name) const;
  // Whether two layers meet; with no `collide` list every layer meets every layer.
  bool layersMeet(int a, int b) const;
};

}  // namespace engine
