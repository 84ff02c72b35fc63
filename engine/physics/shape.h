// A collider's volume in world space, taken once per fixed step so the pair search never calls
// back into the objects. Boxes are oriented (full rotation, world scale applied per axis);
// spheres scale by the largest world scale axis. Every volume is closed: touching counts.
#pragma once

#include "../math/vec.h"

namespace engine {

struct ColliderShape {
  enum class Type { Point, Sphere, Box };
  Type type = Type::Point;
  Vec3 center{};
  float radius = 0;  // spheres
  Vec3 half{};       // boxes: half extents along axis[0..2]
  Vec3 axis[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  Vec3 min{}, max{};  // axis-aligned bounds

  static ColliderShape point(Vec3 p);
  static ColliderShape sphere(Vec3 center, float radius);
  static ColliderShape box(Vec3 center, Vec3 half, const Vec3 (&axes)[3]);
  // The same with the bounds' reach from the centre (boxReach of the same half and axes) known.
  static ColliderShape box(Vec3 center, Vec3 half, const Vec3 (&axes)[3], Vec3 reach);
  // How far an oriented box's bounds reach from its centre along x, y and z.
  static Vec3 boxReach(Vec3 half, const Vec3 (&axes)[3]);
};

bool overlaps(const ColliderShape& a, const ColliderShape& b);
bool contains(const ColliderShape& s, Vec3 p);

}  // namespace engine
