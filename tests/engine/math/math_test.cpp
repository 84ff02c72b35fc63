#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

using namespace engine;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, YawTurnsForwardTowardRight) {
  struct Case {
    float yaw;
    Vec3 forward;
  } cases[] = {{0, {0, 0, 1}},
               {90, {1, 0, 0}},
               {180, {0, 0, -1}},
               {270, {-1, 0, 0}},
               {45, {0.70710678f, 0, 0.70710678f}}};
  for (const auto& c : cases) expectNear(Quat::euler(0, c.yaw, 0) * Vec3::forward(), c.forward);
}

TEST(Math, EulerOrderIsZThenXThenY) {
  // Pitch down 90 then yaw 90: forward ends pointing down; up ends pointing along +x.
  Quat q = Quat::euler(90, 90, 0);
  expectNear(q * Vec3::forward(), {0, -1, 0});
  expectNear(q * Vec3::up(), {1, 0, 0});
  Quat manual = Quat::axisAngle(Vec3::up(), 90) * Quat::axisAngle(Vec3::right(), 90) *
                Quat::axisAngle(Vec3::forward(), 0);
  expectNear(q * Vec3{1, 2, 3}, manual * Vec3{1, 2, 3});
}

TEST(Math, EulerAnglesRoundTripInZeroTo360) {
  Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 5, 0}, {45, 315, 90}};
  for (Vec3 e : cases) {
    Vec3 back = Quat::euler(e).eulerAngles();
    EXPECT_GE(back.y, 0);
    EXPECT_LT(back.y, 360);
    expectNear(Quat::euler(back) * Vec3{1, 2, 3}, Quat::euler(e) * Vec3{1, 2, 3}, 1e-3f);
  }
}

TEST(Math, QuatLerpTakesTheShorterArc) {
  Quat a = Quat::euler(0, 10, 0);
  Quat b = Quat::euler(0, 350, 0);
  Quat mid = lerp(a, b, 0.5f);
  expectNear(mid * Vec3::forward(), {0, 0, 1});
  // Clamped t.
  expectNear(lerp(a, b, 2.0f) * Vec3::forward(), b * Vec3::forward());
  EXPECT_NEAR(angle(a, b), 20, 1e-2);
}

TEST(Math, VectorSlerpCases) {
  // Same direction: lengths interpolate linearly.
  expectNear(slerp({0, 0, 1}, {0, 0, 3}, 0.5f), {0, 0, 2});
  // A point at the origin: plain linear interpolation.
  expectNear(slerp({0, 0, 0}, {0, 0, 4}, 0.25f), {0, 0, 1});
  // Quarter turn keeps the length on the arc.
  expectNear(slerp({1, 0, 0}, {0, 0, 1}, 0.5f), {0.70710678f, 0, 0.70710678f});
  // Opposite directions still turn (length 1 at the midpoint, perpendicular to both).
  Vec3 m = slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
  EXPECT_NEAR(length(m), 1, 1e-4);
  EXPECT_NEAR(m.x, 0, 1e-4);
}

TEST(Math, AngleAndAtan2) {
  EXPECT_NEAR(angle(Vec3{1, 0, 0}, Vec3{0, 0, 1}), 90, 1e-4);
  EXPECT_NEAR(angle(Vec3{1, 0, 0}, Vec3{-1, 0, 0}), 180, 1e-3);
  EXPECT_EQ(angle(Vec3{}, Vec3{1, 0, 0}), 0);
  EXPECT_NEAR(mathf::atan2Deg(1, 0), 90, 1e-4);
  EXPECT_NEAR(mathf::atan2Deg(-1, -1), -135, 1e-4);
  EXPECT_EQ(mathf::pow(1.1f, 3), ::powf(1.1f, 3.0f));
}

namespace {
// The rotations as the engine first worked them out, every turn through sin and cos and every
// angle through fmod: seeded matches replay only if the quicker forms give the same bits.
Quat fullAxisAngle(Vec3 axis, float degrees) {
  Vec3 n = normalize(axis);
  float half = degrees * mathf::kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}
Quat fullEuler(float x, float y, float z) {
  return fullAxisAngle(Vec3::up(), y) * fullAxisAngle(Vec3::right(), x) *
         fullAxisAngle(Vec3::forward(), z);
}
float fullWrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
float fullYaw(Quat q) {
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ey = std::fabs(sx) < 0.99999f
                 ? std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y))
                 : std::atan2(-(2 * (q.x * q.z - q.w * q.y)), 1 - 2 * (q.y * q.y + q.z * q.z));
  return fullWrap360(ey * mathf::kRad2Deg);
}
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

TEST(Math, QuickRotationsGiveTheSameBitsAsTheFullWork) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> any(-720, 720);
  std::vector<Vec3> angles = {{0, 0, 0},    {-0.0f, 0, 0},   {180, -90, 0},  {0, 180, -0.0f},
                              {-180, 0, 0}, {360, 540, 180}, {1e-30f, 0, 0}, {0, 0, 1e-6f}};
  for (int i = 0; i < 2000; ++i) {
    float y = any(rng);
    // The bots' own: a yaw alone, a flip of 0 or 180 with a yaw, and anything at all.
    angles.push_back({0, y, 0});
    angles.push_back({i % 2 ? 180.0f : 0.0f, y - 90, 0});
    angles.push_back({any(rng), y, any(rng)});
  }
  for (Vec3 e : angles) {
    SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
    const Quat q = Quat::euler(e);
    EXPECT_TRUE(sameBits(q, fullEuler(e.x, e.y, e.z)));
    EXPECT_TRUE(sameBits(q.yaw(), q.eulerAngles().y));
    EXPECT_TRUE(sameBits(q.yaw(), fullYaw(q)));
  }
}

TEST(Math, AngleLimitAgreesWithTheAngle) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> any(-3, 3);
  for (float bound : {10.0f, 90.0f, 45.5f, 0.05f, 179.95f, 180.0f, 0.0f}) {
    SCOPED_TRACE(bound);
    const AngleLimit limit(bound);
    std::vector<std::pair<Vec3, Vec3>> pairs = {{{}, {1, 0, 0}}, {{1, 0, 0}, {-1, 0, 0}}};
    // Right at the bound, and just either side of where the cosine alone decides.
    for (float off : {0.0f, 1e-5f, -1e-5f, 1e-3f, -1e-3f, 0.099f, -0.099f, 0.1f, -0.1f, 0.101f,
                      -0.101f, 0.3f, -0.3f})
      pairs.push_back({Vec3::forward() * 3.0f, Quat::euler(0, bound + off, 0) * Vec3::forward()});
    for (int i = 0; i < 2000; ++i)
      pairs.push_back({{any(rng), any(rng), any(rng)}, {any(rng), 0, any(rng)}});
    for (auto [a, b] : pairs) EXPECT_EQ(limit.below(a, b), angle(a, b) < bound);
  }
}
