// Turns an arena (a floor outline at height 0 minus box obstacles) into Detour mesh data with
// Recast. One tile covers the whole arena: the floor is flat, so even a fine cell leaves few
// polygons, and the build cost is set by the cell count (width x depth / cellSize²), but for
// an open rectangle, whose one polygon is worked out directly.
#pragma once

#include <optional>
#include <vector>

#include "../core/scene_settings.h"

namespace engine {

// The walker the mesh is baked for. Walls and obstacles are pushed back by the radius rounded
// up to whole cells; agents of any radius then share the mesh.
struct NavBakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float cellHeight = 0.2f;
  bool operator==(const NavBakeSettings&) const = default;
};

struct NavMeshData {
  std::vector<unsigned char> bytes;  // a Detour tile, as dtCreateNavMeshData writes it
  int polygons = 0;
  int vertices = 0;
  float bmin[3]{};
  float bmax[3]{};
};

// Empty when the arena has no walkable floor: fewer than three outline points, a degenerate
// outline, a cell size that is not positive, more cells than ArenaSettings::kMaxCells, or
// everything covered by obstacles. An open rectangular floor (open_floor.h) skips Recast's
// rasterising and comes out the same byte for byte; `WithRecast` asks Recast for it anyway
// (the tests and the benchmark compare the two).
enum class MeshBuild { Fastest, WithRecast };
std::optional<NavMeshData> buildNavMeshData(const ArenaSettings& arena,
                                            const NavBakeSettings& bake);
std::optional<NavMeshData> buildNavMeshData(const ArenaSettings& arena, const NavBakeSettings& bake,
                                            MeshBuild how);

// Triangles (index triples into the outline) covering a simple polygon in either winding;
// empty when the polygon has fewer than three points or no area.
std::vector<int> triangulateOutline(const std::vector<Vec2>& outline);

}  // namespace engine
