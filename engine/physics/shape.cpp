/*
 * Builds world-space volumes and tests them for overlap. Each factory fills the axis-aligned
 * bounds along with the shape's own data, because overlaps() rejects on the bounds first and only
 * then picks an exact test by type. Box tests project onto the box's axes, so those must be unit
 * length and perpendicular to each other.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float component(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Squared distance from p to the box (0 inside).
float sqrDistanceToBox(const ColliderShape& box, Vec3 p) {
  Vec3 d = p - box.center;
  float sum = 0;
  for (int k = 0; k < 3; ++k) {
    float along = dot(d, box.axis[k]);
    float h = component(box.half, k);
    // Only the part beyond the face counts: with h = 2, along = 5 gives 3, along = -5 gives -3,
    // and along = 1 gives 0.
    float out = along > h ? along - h : along < -h ? along + h : 0;
    sum += out * out;
  }
  return sum;
}

bool boundsOverlap(const ColliderShape& a, const ColliderShape& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// Separating-axis test of two oriented boxes: the 3 + 3 face normals and the 9 edge crosses.
bool boxesOverlap(const ColliderShape& a, const ColliderShape& b) {
  // Keeps near-parallel edge pairs from producing a false separating axis.
  constexpr float kParallel = 1e-6f;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = dot(a.axis[i], b.axis[j]);
      // The absolute values serve the projected radii, where each half extent adds its full reach
      // whatever the axis sign; the signed values in r are kept for projecting the centre offset.
      absR[i][j] = std::fabs(r[i][j]) + kParallel;
    }
  Vec3 d = b.center - a.center;
  // The offset is expressed in a's frame, so r alone is enough to project it onto b's axes and the
  // edge crosses below.
  float t[3] = {dot(d, a.axis[0]), dot(d, a.axis[1]), dot(d, a.axis[2])};
  float ea[3] = {a.half.x, a.half.y, a.half.z};
  float eb[3] = {b.half.x, b.half.y, b.half.z};

  for (int i = 0; i < 3; ++i) {
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // Strictly greater, so boxes that just touch still overlap.
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // The offset along the cross of a's axis i and b's axis j, written in a's frame. The axis is
      // not normalised, which is harmless because ra and rb carry the same scale.
      float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tl) > ra + rb) return false;
    }
  }
  return true;
}

bool sphereMeetsBox(const ColliderShape& sphere, const ColliderShape& box) {
  return sqrDistanceToBox(box, sphere.center) <= sphere.radius * sphere.radius;
}

}  // namespace

ColliderShape ColliderShape::point(Vec3 p) {
  ColliderShape s;
  s.type = Type::Point;
  s.center = s.min = s.max = p;
  return s;
}

ColliderShape ColliderShape::sphere(Vec3 center, float radius) {
  ColliderShape s;
  s.type = Type::Sphere;
  s.center = center;
  // A negative radius becomes 0, which leaves a sphere that behaves as a point.
  s.radius = std::max(0.0f, radius);
  Vec3 r{s.radius, s.radius, s.radius};
  s.min = center - r;
  s.max = center + r;
  return s;
}

// Sums each axis's absolute contribution. Half extents (2, 1, 1) turned 45 degrees about y reach
// about 2 * 0.707 + 1 * 0.707 = 2.12 along x.
Vec3 ColliderShape::boxReach(Vec3 half, const Vec3 (&axes)[3]) {
  Vec3 e{};
  for (int k = 0; k < 3; ++k) {
    float h = std::fabs(component(half, k));
    e += Vec3{std::fabs(axes[k].x), std::fabs(axes[k].y), std::fabs(axes[k].z)} * h;
  }
  return e;
}

ColliderShape ColliderShape::box(Vec3 center, Vec3 half, const Vec3 (&axes)[3]) {
  return box(center, half, axes, boxReach(half, axes));
}

// `reach` is taken as given: one smaller than boxReach's result would make overlaps() reject real
// contacts.
ColliderShape ColliderShape::box(Vec3 center, Vec3 half, const Vec3 (&axes)[3], Vec3 reach) {
  ColliderShape s;
  s.type = Type::Box;
  s.center = center;
  s.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  for (int k = 0; k < 3; ++k) s.axis[k] = axes[k];
  s.min = center - reach;
  s.max = center + reach;
  return s;
}

bool overlaps(const ColliderShape& a, const ColliderShape& b) {
  using T = ColliderShape::Type;
  if (!boundsOverlap(a, b)) return false;
  bool aBox = a.type == T::Box, bBox = b.type == T::Box;
  if (aBox && bBox) return boxesOverlap(a, b);
  if (aBox) return sphereMeetsBox(b, a);  // a point is a sphere of radius 0
  if (bBox) return sphereMeetsBox(a, b);
  float reach = a.radius + b.radius;
  // Compares squares to avoid a root; radii 1 and 2 meet up to a squared distance of 9.
  return sqrLength(a.center - b.center) <= reach * reach;
}

bool contains(const ColliderShape& s, Vec3 p) { return overlaps(s, ColliderShape::point(p)); }

}  // namespace engine
