// Rotations as unit quaternions. Euler angles are degrees applied in the order z, x, y, so
// euler(0, yaw, 0) turns +z toward +x by yaw degrees.
#pragma once

#include "engine/math/vec.h"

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
  Quat inverse() const { return {-x, -y, -z, w}; }
};

Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
float dot(Quat a, Quat b);
Quat normalize(Quat q);
// Linear interpolation along the shorter arc, normalised afterwards; t clamped to 0..1.
Quat lerp(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
float angle(Quat a, Quat b);

namespace mathf {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
// atan2 in degrees, with the single-precision constant the game uses.
float atan2Deg(float y, float x);
// Single-precision power.
float pow(float base, float exponent);
float clamp01(float t);
}  // namespace mathf

}  // namespace engine
