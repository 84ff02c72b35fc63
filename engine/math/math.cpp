#include <math.h>
#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-5f;
}

Vec3 normalize(Vec3 v) {
  float len = length(v);
  return len > kEpsilon ? v / len : Vec3{};
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  t = mathf::clamp01(t);
  return a + (b - a) * t;
}

float angle(Vec3 a, Vec3 b) {
  float denom = std::sqrt(sqrLength(a) * sqrLength(b));
  if (denom < 1e-15f) return 0.0f;
  float c = std::clamp(dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * mathf::kRad2Deg;
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
  t = mathf::clamp01(t);
  float la = length(a), lb = length(b);
  if (la < kEpsilon || lb < kEpsilon) return a + (b - a) * t;
  Vec3 da = a / la, db = b / lb;
  float c = std::clamp(dot(da, db), -1.0f, 1.0f);
  float len = la + (lb - la) * t;
  if (c > 1.0f - 1e-6f) return a + (b - a) * t;
  Vec3 axis;
  float theta;
  if (c < -1.0f + 1e-6f) {
    // Opposite: any axis perpendicular to a will do; pick the most stable one.
    Vec3 helper = std::fabs(da.x) < 0.9f ? Vec3::right() : Vec3::up();
    axis = normalize(cross(da, helper));
    theta = 180.0f;
  } else {
    axis = normalize(cross(da, db));
    theta = std::acos(c) * mathf::kRad2Deg;
  }
  Vec3 dir = Quat::axisAngle(axis, theta * t) * da;
  return dir * len;
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
  Vec3 n = normalize(axis);
  float half = degrees * mathf::kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float ex, float ey, float ez) {
  return axisAngle(Vec3::up(), ey) * axisAngle(Vec3::right(), ex) * axisAngle(Vec3::forward(), ez);
}

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
  // Rotation matrix entries of R = Ry * Rx * Rz.
  float m02 = 2 * (x * z + w * y);
  float m10 = 2 * (x * y + w * z);
  float m11 = 1 - 2 * (x * x + z * z);
  float m12 = 2 * (y * z - w * x);
  float m22 = 1 - 2 * (x * x + y * y);
  float m00 = 1 - 2 * (y * y + z * z);
  float m20 = 2 * (x * z - w * y);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {wrap360(ex * mathf::kRad2Deg), wrap360(ey * mathf::kRad2Deg),
          wrap360(ez * mathf::kRad2Deg)};
}

Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat normalize(Quat q) {
  float len = std::sqrt(dot(q, q));
  if (len < 1e-12f) return Quat::identity();
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

Quat lerp(Quat a, Quat b, float t) {
  t = mathf::clamp01(t);
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  float s = 1 - t;
  return normalize({a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t});
}

float angle(Quat a, Quat b) {
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * mathf::kRad2Deg;
}

namespace mathf {
float atan2Deg(float y, float x) { return std::atan2(y, x) * kRad2Deg; }
float pow(float base, float exponent) { return ::powf(base, exponent); }
float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace mathf

}  // namespace engine
