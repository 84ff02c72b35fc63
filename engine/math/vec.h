// Vectors and colours in the engine's conventions: left-handed, x right, y up, z forward.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float length(Vec3 v) { return std::sqrt(dot(v, v)); }
constexpr float sqrLength(Vec3 v) { return dot(v, v); }
inline float distance(Vec3 a, Vec3 b) { return length(a - b); }
// Unit vector, or zero for a vector too short to have a direction.
Vec3 normalize(Vec3 v);
// Linear interpolation, t clamped to 0..1.
Vec3 lerp(Vec3 a, Vec3 b, float t);
// Angle between two vectors in degrees (0..180); 0 when either is (nearly) zero.
float angle(Vec3 a, Vec3 b);
// Whether angle(a, b) < degrees, for a bound fixed once: the same answer as the comparison,
// with the arc cosine worked out only when the cosine lies within a tenth of a degree of the
// bound's (acos falls as the cosine grows, so elsewhere the cosine alone decides).
class AngleLimit {
 public:
  explicit AngleLimit(float degrees);
  bool below(Vec3 a, Vec3 b) const;

 private:
  float degrees_;
  float surelyBelow_;  // cosines at or above this are more than a tenth of a degree below it
  float surelyAbove_;  // and at or below this, more than a tenth above
};
inline float angle(Vec2 a, Vec2 b) { return angle(Vec3{a.x, a.y, 0}, Vec3{b.x, b.y, 0}); }
// Spherical interpolation of two points taken as vectors from the origin, t clamped to 0..1:
// the direction turns by t of the angle between them and the length moves linearly. A point at
// the origin or two parallel directions fall back to linear interpolation; opposite directions
// turn about an axis perpendicular to the first.
Vec3 slerp(Vec3 a, Vec3 b, float t);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
};

// A colour of four 8-bit channels, converted to floats as channel / 255.
struct Color32 {
  unsigned char r = 0, g = 0, b = 0, a = 0;
  constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
