// The mesh of an open floor, one axis-aligned rectangle with no obstacle on it, worked out from
// Recast's grid instead of rasterised into it. Recast would cover every cell of the grid with one
// span at the floor's height, erode the walker's radius off each side (the chamfer distance of
// the k-th ring of cells from the edge is 2k) and trace what is left as one region with four
// corners: the polygon below, which the tests compare with Recast's own byte for byte. Its cost
// does not grow with the cells (the game's arena has 111,000; Recast takes 10 ms over them).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "../math/vec.h"

struct rcConfig;

namespace engine {

// Whether the outline is exactly its bounding box: its corners in either winding from any of
// them, with repeated points and points along the sides allowed (they change no cell).
bool isOpenRectangle(const std::vector<Vec2>& outline);

// Whether openFloorCorners answers for this grid as Recast would: its erosion counts distances
// in a byte, so radii past 127 cells are left to Recast.
bool openFloorFits(const rcConfig& cfg);

// The corners (x, y, z in cells, as Recast's poly mesh lists them) of the one polygon Recast makes
// of the whole grid of `cfg` for a floor at height `floorY`; nothing when no floor is left: the
// floor lies outside the grid's heights, the radius takes every cell, or what remains is a
// region smaller than cfg.minRegionArea cells, which Recast drops.
std::optional<std::array<unsigned short, 12>> openFloorCorners(const rcConfig& cfg, float floorY);

}  // namespace engine
