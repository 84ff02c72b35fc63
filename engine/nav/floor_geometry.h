// Geometry on the floor plane that the navigation files share.
#pragma once

#include <cmath>

#include "../math/vec.h"

namespace engine {

// The distance between two points seen from above: y is left out. Detour's points are x, y, z
// triples.
inline float flatDistance(Vec3 a, Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
inline float flatDistance(const float* a, const float* b) {
  float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

// The cross product of o->a and o->b, in double: positive when b lies to the left of o->a.
inline double cross(Vec2 o, Vec2 a, Vec2 b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

}  // namespace engine
