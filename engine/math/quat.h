// Rotations as unit quaternions. Euler angles are degrees applied in the order z, x, y, so
// euler(0, yaw, 0) turns +z toward +x by yaw degrees.
#pragma once

#include <cstring>

#include "vec.h"

namespace engine {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat axisAngle(Vec3 axis, float degrees);
  static Quat euler(float x, float y, float z);
  static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
  // The rotation's Euler angles, each in [0, 360).
  Vec3 eulerAngles() const;
  // eulerAngles().y, the same to the bit, for less work.
  float yaw() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
};

// The operations every transform uses are inline: a rotation is composed, applied and
// normalised at each level of a tree, many times a step.
inline Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

inline float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The same four floats bit for bit (unlike ==, which takes -0 for 0 and no NaN for itself): what
// a skipped recomputation must be sure of.
inline bool sameBits(Quat a, Quat b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline Quat normalize(Quat q) {
  float len = std::sqrt(dot(q, q));
  if (len < 1e-12f) return Quat::identity();
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

namespace mathf {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
// atan2 in degrees, with the single-precision constant the game uses.
float atan2Deg(float y, float x);
// Single-precision power.
float pow(float base, float exponent);
inline float clamp01(float t) { return t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t; }
}  // namespace mathf

// Linear interpolation along the shorter arc, normalised afterwards; t clamped to 0..1.
inline Quat lerp(Quat a, Quat b, float t) {
  t = mathf::clamp01(t);
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  float s = 1 - t;
  return normalize({a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t});
}

// Angle in degrees between two rotations.
float angle(Quat a, Quat b);

}  // namespace engine
