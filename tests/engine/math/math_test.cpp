#include <gtest/gtest.h>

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
