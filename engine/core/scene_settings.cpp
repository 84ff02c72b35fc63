#include "engine/core/scene_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

double ArenaSettings::cellCount() const {
  if (outline.empty() || !(cellSize > 0)) return 0;
  double minX = outline[0].x, maxX = minX, minZ = outline[0].y, maxZ = minZ;
  for (Vec2 p : outline) {
    minX = std::min<double>(minX, p.x);
    maxX = std::max<double>(maxX, p.x);
    minZ = std::min<double>(minZ, p.y);
    maxZ = std::max<double>(maxZ, p.y);
  }
  const double cs = cellSize;
  return std::ceil((maxX - minX) / cs) * std::ceil((maxZ - minZ) / cs);
}

std::string ArenaSettings::problem() const {
  if (outline.size() < 3) return "outline: a floor needs at least 3 points";
  double twiceArea = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (twiceArea == 0) return "outline: the points enclose no area";
  if (!(cellSize >= kMinCellSize && cellSize <= kMaxCellSize)) return "cellSize: out of range";
  if (const double cells = cellCount(); cells > kMaxCells) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "cellSize: %g over this outline gives %.0f cells; at most %.0f (a larger cell)",
                  static_cast<double>(cellSize), cells, kMaxCells);
    return text;
  }
  return {};
}

int SceneSettings::layerIndex(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

bool SceneSettings::layersMeet(int a, int b) const {
  if (collide.empty()) return true;
  if (a < 0 || b < 0 || a >= static_cast<int>(layers.size()) ||
      b >= static_cast<int>(layers.size()))
    return false;
  for (const auto& pair : collide) {
    if (pair.size() == 1 && layers[a] == pair[0] && layers[b] == pair[0]) return true;
    if (pair.size() != 2) continue;
    if ((layers[a] == pair[0] && layers[b] == pair[1]) ||
        (layers[a] == pair[1] && layers[b] == pair[0]))
      return true;
  }
  return false;
}

}  // namespace engine
