/*
 * Measures a scene's arena against its limits and answers lookups on layers. problem() is the
 * gate: it checks the outline's shape and the cell size, then compares cellCount() and
 * obstacleCells() with their maxima. Both counts work on the outline's bounding box, not the
 * polygon itself; contains() alone follows the real edges. A Vec2's y holds world z throughout.
 */
#include "engine/core/scene_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
struct Extent {
  double minX, maxX, minZ, maxZ;
};
// Needs at least one point: it seeds from outline[0], so callers test for empty first.
Extent extentOf(const std::vector<Vec2>& outline) {
  Extent e{outline[0].x, outline[0].x, outline[0].y, outline[0].y};
  for (Vec2 p : outline) {
    e.minX = std::min<double>(e.minX, p.x);
    e.maxX = std::max<double>(e.maxX, p.x);
    e.minZ = std::min<double>(e.minZ, p.y);
    e.maxZ = std::max<double>(e.maxZ, p.y);
  }
  return e;
}
// Cells of [low, high] cut to [min, max] (0 when they do not meet).
double cellsAcross(double low, double high, double min, double max, double cs) {
  low = std::max(low, min);
  high = std::min(high, max);
  // A partial cell counts whole: 0.25 to 1.5 at cell size 0.5 is 2.5, so 3.
  return high > low ? std::ceil((high - low) / cs) : 0;
}
}  // namespace

double ArenaSettings::cellCount() const {
  // Negated so that a NaN size also yields 0.
  if (outline.empty() || !(cellSize > 0)) return 0;
  const Extent e = extentOf(outline);
  const double cs = cellSize;
  return std::ceil((e.maxX - e.minX) / cs) * std::ceil((e.maxZ - e.minZ) / cs);
}

double ArenaSettings::obstacleCells() const {
  if (outline.empty() || !(cellSize > 0)) return 0;
  const Extent e = extentOf(outline);
  double cells = 0;
  for (const BoxObstacle& b : obstacles) {
    // A negative size covers the same footprint; without fabs, low would exceed high and count 0.
    const double hx = std::fabs(static_cast<double>(b.size.x)) / 2;
    const double hz = std::fabs(static_cast<double>(b.size.z)) / 2;
    cells += cellsAcross(b.center.x - hx, b.center.x + hx, e.minX, e.maxX, cellSize) *
             cellsAcross(b.center.z - hz, b.center.z + hz, e.minZ, e.maxZ, cellSize);
  }
  return cells;
}

std::string ArenaSettings::problem() const {
  if (outline.size() < 3) return "outline: a floor needs at least 3 points";
  double twiceArea = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // Shoelace sum, signed by winding, so only exact zero is refused. (0,0), (4,0), (4,3) gives 0
    // + 12 + 0, an area of 6.
    twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (twiceArea == 0) return "outline: the points enclose no area";
  // Must precede the counts: they return 0 for a non-positive size, which would pass both limits.
  if (!(cellSize >= kMinCellSize && cellSize <= kMaxCellSize)) return "cellSize: out of range";
  if (const double cells = cellCount(); cells > kMaxCells) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "cellSize: %g over this outline gives %.0f cells; at most %.0f (a larger cell)",
                  static_cast<double>(cellSize), cells, kMaxCells);
    return text;
  }
  if (const double cells = obstacleCells(); cells > kMaxObstacleCells) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "obstacles: they cover %.0f cells in all; at most %.0f (fewer or smaller "
                  "obstacles, or a larger cell)",
                  cells, kMaxObstacleCells);
    return text;
  }
  return {};
}

bool ArenaSettings::contains(Vec2 point) const {
  if (outline.size() < 3) return false;
  // A ray from the point toward +x crosses the outline an odd number of times from inside.
  bool inside = false;
  // j trails i, starting at the last point, so the closing edge is tested too.
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[i], b = outline[j];
    // Skips horizontal edges, so the division below never meets a zero divisor.
    if ((a.y > point.y) == (b.y > point.y)) continue;
    const double t = (static_cast<double>(point.y) - a.y) / (static_cast<double>(b.y) - a.y);
    if (point.x < a.x + t * (static_cast<double>(b.x) - a.x)) inside = !inside;
  }
  return inside;
}

Vec2 ArenaSettings::centre() const {
  if (outline.empty()) return {};
  const Extent e = extentOf(outline);
  // Middle of the box, not the centroid: for an L-shaped outline it can lie outside the floor.
  return {static_cast<float>((e.minX + e.maxX) / 2), static_cast<float>((e.minZ + e.maxZ) / 2)};
}

int SceneSettings::layerIndex(const std::string& name) const {
  // With duplicate names the lowest index wins.
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

bool SceneSettings::layersMeet(int a, int b) const {
  // Tested before the range check, so without a list even index -1 meets everything.
  if (collide.empty()) return true;
  if (a < 0 || b < 0 || a >= static_cast<int>(layers.size()) ||
      b >= static_cast<int>(layers.size()))
    return false;
  for (const auto& pair : collide) {
    // A single name makes a layer meet itself; lists of other lengths than one or two are ignored.
    if (pair.size() == 1 && layers[a] == pair[0] && layers[b] == pair[0]) return true;
    if (pair.size() != 2) continue;
    if ((layers[a] == pair[0] && layers[b] == pair[1]) ||
        (layers[a] == pair[1] && layers[b] == pair[0]))
      return true;
  }
  return false;
}

}  // namespace engine
