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

AngleLimit::AngleLimit(float degrees) : degrees_(degrees), surelyBelow_(2), surelyAbove_(-2) {
  // Near 0 and 180 every cosine goes to the arc cosine.
  constexpr double kMargin = 0.1;
  if (degrees - kMargin > 0 && degrees + kMargin < 180) {
    constexpr double kDegToRad = 3.14159265358979323846 / 180;
    surelyBelow_ = static_cast<float>(std::cos((degrees - kMargin) * kDegToRad));
    surelyAbove_ = static_cast<float>(std::cos((degrees + kMargin) * kDegToRad));
  }
}

bool AngleLimit::below(Vec3 a, Vec3 b) const {
  // As angle() works it out.
  float denom = std::sqrt(sqrLength(a) * sqrLength(b));
  if (denom < 1e-15f) return 0.0f < degrees_;
  float c = std::clamp(dot(a, b) / denom, -1.0f, 1.0f);
  if (c >= surelyBelow_) return true;
  if (c <= surelyAbove_) return false;
  return std::acos(c) * mathf::kRad2Deg < degrees_;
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

namespace {
// A turn about an axis of length 1, which normalising would leave as it is, bit for bit. The sine
// of a zero half angle is that zero and its cosine 1, so turns of 0 degrees (most of those Euler
// angles make) need no call, and those of a half turn (a sprite flipped over) take the sine and
// cosine worked out once.
Quat aboutUnitAxis(Vec3 n, float degrees) {
  float half = degrees * mathf::kDeg2Rad * 0.5f;
  float s, c;
  if (half == 0) {
    s = half;
    c = 1.0f;
  } else if (degrees == 180.0f) {
    static const float kHalfTurn = 180.0f * mathf::kDeg2Rad * 0.5f;
    static const float kSin = std::sin(kHalfTurn), kCos = std::cos(kHalfTurn);
    s = kSin;
    c = kCos;
  } else {
    s = std::sin(half);
    c = std::cos(half);
  }
  return {n.x * s, n.y * s, n.z * s, c};
}
}  // namespace

Quat Quat::axisAngle(Vec3 axis, float degrees) { return aboutUnitAxis(normalize(axis), degrees); }

Quat Quat::euler(float ex, float ey, float ez) {
  return aboutUnitAxis(Vec3::up(), ey) * aboutUnitAxis(Vec3::right(), ex) *
         aboutUnitAxis(Vec3::forward(), ez);
}

namespace {
float wrap360(float deg) {
  // fmod leaves anything smaller than 360 in size as it is (atan2 and asin give such angles).
  float r = std::fabs(deg) < 360.0f ? deg : std::fmod(deg, 360.0f);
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

float Quat::yaw() const {
  // eulerAngles().y, worked out alone.
  float m12 = 2 * (y * z - w * x);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ey;
  if (std::fabs(sx) < 0.99999f) {
    float m02 = 2 * (x * z + w * y);
    float m22 = 1 - 2 * (x * x + y * y);
    ey = std::atan2(m02, m22);
  } else {
    float m00 = 1 - 2 * (y * y + z * z);
    float m20 = 2 * (x * z - w * y);
    ey = std::atan2(-m20, m00);
  }
  return wrap360(ey * mathf::kRad2Deg);
}

float angle(Quat a, Quat b) {
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * mathf::kRad2Deg;
}

namespace mathf {
float atan2Deg(float y, float x) { return std::atan2(y, x) * kRad2Deg; }
float pow(float base, float exponent) { return ::powf(base, exponent); }
}  // namespace mathf

}  // namespace engine
