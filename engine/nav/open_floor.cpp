#include "engine/nav/open_floor.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/floor_geometry.h"

namespace engine {

namespace {

// Recast's erosion keeps distances in a byte, two to a cell.
constexpr int kMaxExactRadius = 127;

// b lies on the segment a-c, strictly between them.
bool between(Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, c) == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) > 0;
}

// How far, squared and in cells, the two corners off the diagonal lie from it: Recast's contour
// starts from the lower-left and upper-right corners and keeps another only when it lies more
// than the simplification error away (a strip one cell wide keeps none, and is dropped).
double cornerDeviation(int cellsX, int cellsZ) {
  const double x = cellsX, z = cellsZ;
  return x * x * z * z / (x * x + z * z);
}

// The cells left of the grid once the radius is taken off each side.
int leftX(const rcConfig& cfg) { return cfg.width - 2 * cfg.walkableRadius; }
int leftZ(const rcConfig& cfg) { return cfg.height - 2 * cfg.walkableRadius; }

}  // namespace

bool isOpenRectangle(const std::vector<Vec2>& outline) {
  std::vector<Vec2> ring;
  for (Vec2 p : outline)
    if (ring.empty() || !(p == ring.back())) ring.push_back(p);
  while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  // Points along a side go; a point that turns back along it (a spike) stays and fails.
  for (bool dropped = true; dropped && ring.size() > 4;) {
    dropped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      const size_t n = ring.size();
      if (between(ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n])) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
        break;
      }
    }
  }
  if (ring.size() != 4) return false;
  // Four corners of a box: each side shares exactly one coordinate between its ends.
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 a = ring[i], b = ring[(i + 1) % 4];
    if ((a.x == b.x) == (a.y == b.y)) return false;
  }
  return ring[0].x != ring[2].x && ring[0].y != ring[2].y;
}

bool openFloorFits(const rcConfig& cfg) {
  if (cfg.walkableRadius < 0 || cfg.walkableRadius > kMaxExactRadius) return false;
  if (leftX(cfg) <= 0 || leftZ(cfg) <= 0) return true;
  // Recast measures in single precision: a deviation near the limit is left to it.
  const double limit = static_cast<double>(cfg.maxSimplificationError) * cfg.maxSimplificationError;
  return std::fabs(cornerDeviation(leftX(cfg), leftZ(cfg)) - limit) > 1e-3;
}

std::optional<std::array<unsigned short, 12>> openFloorCorners(const rcConfig& cfg, float floorY) {
  // The span each cell gets, snapped to the height grid as Recast's rasteriser snaps it; the
  // compact heightfield, and with it every corner, takes its top.
  const float height = cfg.bmax[1] - cfg.bmin[1];
  const float y = floorY - cfg.bmin[1];
  if (y < 0 || y > height) return std::nullopt;
  const float perCell = 1.0f / cfg.ch;
  const int bottom = std::clamp(static_cast<int>(std::floor(y * perCell)), 0, RC_SPAN_MAX_HEIGHT);
  const int top =
      std::clamp(static_cast<int>(std::ceil(y * perCell)), bottom + 1, RC_SPAN_MAX_HEIGHT);

  const int cellsX = leftX(cfg), cellsZ = leftZ(cfg);
  if (cellsX <= 0 || cellsZ <= 0) return std::nullopt;
  if (static_cast<long long>(cellsX) * cellsZ < cfg.minRegionArea) return std::nullopt;
  const double limit = static_cast<double>(cfg.maxSimplificationError) * cfg.maxSimplificationError;
  if (cornerDeviation(cellsX, cellsZ) <= limit) return std::nullopt;
  const auto u = [](int v) { return static_cast<unsigned short>(v); };
  const unsigned short x0 = u(cfg.walkableRadius), x1 = u(cfg.width - cfg.walkableRadius),
                       z0 = u(cfg.walkableRadius), z1 = u(cfg.height - cfg.walkableRadius),
                       h = u(top);
  return std::array<unsigned short, 12>{x0, h, z0, x0, h, z1, x1, h, z1, x1, h, z0};
}

}  // namespace engine
