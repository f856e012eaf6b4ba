#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/base/Mathf.h"
#include "platform/base/Matrix4x4.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"

namespace platform {
namespace {

constexpr float kTolerance = 1e-5f;
constexpr float kDegreesTolerance = 1e-3f;

::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                        float degrees = kDegreesTolerance) {
  float apart = Quaternion::Angle(actual, expected);
  if (apart <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is " << apart << " degrees from " << expected;
}

::testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected) {
  Vector3 apart(Mathf::DeltaAngle(actual.x, expected.x), Mathf::DeltaAngle(actual.y, expected.y),
                Mathf::DeltaAngle(actual.z, expected.z));
  if (apart.Magnitude() <= kDegreesTolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

float LargestDifference(const Matrix4x4& a, const Matrix4x4& b) {
  float largest = 0.0f;
  for (int i = 0; i < 16; ++i) largest = std::max(largest, std::abs(a.m[i] - b.m[i]));
  return largest;
}

float Length(Quaternion q) {
  return std::sqrt(Quaternion::Dot(q, q));
}

TEST(QuaternionTest, DefaultIsTheIdentity) {
  EXPECT_EQ(Quaternion(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Quaternion::Identity(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Quaternion() * Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 0.0f, 0.0f), Quaternion::Identity(), 0.0f));
}

TEST(QuaternionTest, AngleAxisTurnsTheAgreedWay) {
  struct Case {
    float degrees;
    Vector3 axis;
    Vector3 input;
    Vector3 expected;
  };
  const Case cases[] = {
      {90.0f, Vector3::Up(), Vector3::Forward(), Vector3::Right()},    // yaw right
      {90.0f, Vector3::Right(), Vector3::Forward(), Vector3::Down()},  // pitch down
      {90.0f, Vector3::Forward(), Vector3::Right(), Vector3::Up()},    // roll
      {-90.0f, Vector3::Up(), Vector3::Forward(), Vector3::Left()},
      {180.0f, Vector3::Up(), Vector3::Right(), Vector3::Left()},
      {90.0f, Vector3(0.0f, 5.0f, 0.0f), Vector3::Forward(), Vector3::Right()},
      {45.0f, Vector3::Up(), Vector3::Forward(), Vector3(std::sqrt(0.5f), 0.0f, std::sqrt(0.5f))},
      {90.0f, Vector3::Zero(), Vector3::Forward(), Vector3::Forward()},
  };
  for (const Case& c : cases) {
    EXPECT_PRED3(ApproxEqual, Quaternion::AngleAxis(c.degrees, c.axis) * c.input, c.expected,
                 kTolerance)
        << c.degrees << " degrees about " << c.axis;
  }
}

TEST(QuaternionTest, ProductsApplyRightToLeft) {
  Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::Up());
  Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::Right());
  // Pitching first sends forward down, where yaw leaves it; yawing first sends it right.
  EXPECT_PRED3(ApproxEqual, (yaw * pitch) * Vector3::Forward(), Vector3::Down(), kTolerance);
  EXPECT_PRED3(ApproxEqual, (pitch * yaw) * Vector3::Forward(), Vector3::Right(), kTolerance);
  Vector3 v(1.0f, 2.0f, 3.0f);
  EXPECT_PRED3(ApproxEqual, (yaw * pitch) * v, yaw * (pitch * v), kTolerance);
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw) {
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  };
  const Case cases[] = {
      {{0.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},
      {{90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
      {{0.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
      {{45.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3(0.0f, -std::sqrt(0.5f), std::sqrt(0.5f))},
      // Each of these would land elsewhere in any other order.
      {{90.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
      {{0.0f, 90.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
      {{90.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Forward()},
      {{90.0f, 90.0f, 90.0f}, Vector3::Right(), Vector3::Right()},
      {{-30.0f, 180.0f, 0.0f}, Vector3::Forward(), Vector3(0.0f, 0.5f, -std::sqrt(0.75f))},
  };
  for (const Case& c : cases) {
    EXPECT_PRED3(ApproxEqual, Quaternion::Euler(c.euler) * c.input, c.expected, kTolerance)
        << "Euler" << c.euler;
    EXPECT_EQ(Quaternion::Euler(c.euler), Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
  }
}

TEST(QuaternionTest, EulerAnglesInvertsEuler) {
  struct Case {
    Vector3 euler;
    Vector3 expected;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
      {{-30.0f, 200.0f, -45.0f}, {330.0f, 200.0f, 315.0f}},
      {{89.0f, -179.0f, 179.0f}, {89.0f, 181.0f, 179.0f}},
      {{-89.0f, 360.0f, 720.0f}, {271.0f, 0.0f, 0.0f}},
      {{45.0f, 90.0f, -90.0f}, {45.0f, 90.0f, 270.0f}},
      {{0.0f, 359.5f, 0.0f}, {0.0f, 359.5f, 0.0f}},
      // Pitch beyond vertical comes back as the equivalent upright triple.
      {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
      // Straight down or up: yaw and roll share an axis, so roll is folded into yaw.
      {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
      {{90.0f, 30.0f, 40.0f}, {90.0f, 350.0f, 0.0f}},
      {{-90.0f, 10.0f, 20.0f}, {270.0f, 30.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    Vector3 angles = Quaternion::Euler(c.euler).EulerAngles();
    EXPECT_TRUE(SameAngles(angles, c.expected)) << "from " << c.euler;
  }
}

TEST(QuaternionTest, EulerAnglesRoundTripsEveryOrientation) {
  // Includes pitches past vertical and exactly at it.
  for (float pitch = -180.0f; pitch <= 180.0f; pitch += 15.0f) {
    for (float yaw = -180.0f; yaw <= 180.0f; yaw += 40.0f) {
      for (float roll = -180.0f; roll <= 180.0f; roll += 50.0f) {
        Quaternion q = Quaternion::Euler(pitch, yaw, roll);
        Vector3 angles = q.EulerAngles();
        for (float angle : {angles.x, angles.y, angles.z}) {
          ASSERT_GE(angle, 0.0f);
          ASSERT_LT(angle, 360.0f);
        }
        ASSERT_TRUE(SameRotation(Quaternion::Euler(angles), q))
            << "Euler(" << pitch << ", " << yaw << ", " << roll << ") came back as " << angles;
      }
    }
  }
}

TEST(QuaternionTest, EulerAnglesStaysSensibleNextToVertical) {
  for (float pitch : {89.9f, 89.97f, 89.99f, 89.999f, 90.0f, -89.99f}) {
    Quaternion q = Quaternion::Euler(pitch, 70.0f, 25.0f);
    Vector3 angles = q.EulerAngles();
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q)) << "pitch " << pitch;
  }
}

TEST(QuaternionTest, LookRotationAimsForwardAndKeepsUpright) {
  struct Case {
    Vector3 forward;
    Vector3 up;
  };
  const Case cases[] = {
      {Vector3::Right(), Vector3::Up()},
      {Vector3::Back(), Vector3::Up()},
      {Vector3(1.0f, 2.0f, 3.0f), Vector3::Up()},
      {Vector3(0.0f, -1.0f, 0.01f), Vector3::Up()},
      {Vector3(1.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 1.0f)},
      {Vector3::Forward(), Vector3::Right()},
      // Nearly backwards, where a half-turn shortcut would miss by a visible margin at range.
      {Vector3(1e-4f, 0.0f, -1.0f), Vector3::Up()},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_NEAR(Length(q), 1.0f, kTolerance);
    EXPECT_PRED3(ApproxEqual, q * Vector3::Forward(), c.forward.Normalized(), 1e-6f)
        << "looking along " << c.forward;
    // Up stays in the plane of forward and the wanted up, on the wanted side.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), c.up), 0.0f, kTolerance) << c.forward;
    EXPECT_GT(Vector3::Dot(q * Vector3::Up(), c.up), 0.0f) << c.forward;
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()),
                           Quaternion::Euler(0.0f, 90.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0.0f, -1.0f, 1.0f)),
                           Quaternion::Euler(45.0f, 0.0f, 0.0f)));
}

TEST(QuaternionTest, LookRotationHandlesDegenerateInput) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  struct Case {
    Vector3 forward;
    Vector3 up;
  };
  const Case parallel[] = {
      {Vector3::Up(), Vector3::Up()},
      {Vector3::Down(), Vector3::Up()},
      {Vector3::Back(), Vector3::Forward()},
      {Vector3(1.0f, 2.0f, 3.0f), Vector3::Zero()},
  };
  for (const Case& c : parallel) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_NEAR(Length(q), 1.0f, kTolerance) << c.forward;
    EXPECT_PRED3(ApproxEqual, q * Vector3::Forward(), c.forward.Normalized(), kTolerance);
  }
  // Looking straight up keeps the right hand where it was: a pure pitch.
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::Up()), Quaternion::Euler(-90.0f, 0.0f, 0.0f)));
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn) {
  struct Case {
    Vector3 from;
    Vector3 to;
  };
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Right()},
      {Vector3::Up(), Vector3(1.0f, 1.0f, 0.0f)},
      {Vector3(2.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -3.0f)},
      {Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f)},
      {Vector3::Forward(), Vector3::Back()},
      {Vector3::Right(), Vector3::Left()},
      {Vector3::Up(), Vector3::Down()},
      {Vector3(1.0f, 2.0f, 3.0f), Vector3(-1.0f, -2.0f, -3.0f)},
      {Vector3::Forward(), Vector3(1e-3f, 0.0f, -1.0f)},
      {Vector3::Forward(), Vector3(0.0f, 0.02f, -1.0f)},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_NEAR(Length(q), 1.0f, kTolerance);
    EXPECT_PRED3(ApproxEqual, q * c.from.Normalized(), c.to.Normalized(), 1e-6f)
        << c.from << " to " << c.to;
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 0.01f)
        << c.from << " to " << c.to;
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
  Quaternion q = Quaternion::Euler(20.0f, -130.0f, 75.0f);
  Vector3 v(3.0f, -1.0f, 2.0f);
  EXPECT_PRED3(ApproxEqual, Quaternion::Inverse(q) * (q * v), v, kTolerance);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity()));
}

TEST(QuaternionTest, NormalizedHasUnitLength) {
  EXPECT_EQ(Quaternion(0.0f, 0.0f, 0.0f, 2.0f).Normalized(), Quaternion::Identity());
  EXPECT_EQ(Quaternion(1.0f, 1.0f, 1.0f, 1.0f).Normalized(), Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).Normalized(), Quaternion::Identity());
}

TEST(QuaternionTest, AngleMeasuresTheSmallestTurn) {
  Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
  Quaternion negated(-q.x, -q.y, -q.z, -q.w);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f)),
              90.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0f, 270.0f, 0.0f)),
              90.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(q, negated), 0.0f, 1e-4f);
  // Small enough that an arc cosine of the dot product would round to zero.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0f, 0.01f, 0.0f)),
              0.01f, 1e-5f);
}

TEST(QuaternionTest, SlerpTurnsAtConstantSpeedTheShortWay) {
  Quaternion start = Quaternion::Identity();
  Quaternion quarter = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, quarter, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(
      SameRotation(Quaternion::Slerp(start, quarter, 0.25f), Quaternion::Euler(0.0f, 22.5f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, quarter, -1.0f), start));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, quarter, 2.0f), quarter));
  // Yaw 270 is a quarter turn left, not three quarters right.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, Quaternion::Euler(0.0f, 270.0f, 0.0f), 0.5f),
                           Quaternion::Euler(0.0f, -45.0f, 0.0f)));

  Quaternion nearby = Quaternion::Euler(0.0f, 0.001f, 0.0f);
  Quaternion between = Quaternion::Slerp(start, nearby, 0.5f);
  EXPECT_NEAR(Length(between), 1.0f, kTolerance);
  EXPECT_TRUE(SameRotation(between, Quaternion::Euler(0.0f, 0.0005f, 0.0f), 1e-4f));
}

TEST(QuaternionTest, LerpIsNormalisedClampedAndShort) {
  Quaternion start = Quaternion::Identity();
  Quaternion leftQuarter = Quaternion::Euler(0.0f, 270.0f, 0.0f);
  Quaternion middle = Quaternion::Lerp(start, leftQuarter, 0.5f);
  EXPECT_NEAR(Length(middle), 1.0f, kTolerance);
  EXPECT_TRUE(SameRotation(middle, Quaternion::Euler(0.0f, -45.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(start, leftQuarter, 5.0f), leftQuarter));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(start, leftQuarter, -5.0f), start));
}

TEST(QuaternionTest, RotateTowardsStepsWithoutOvershoot) {
  Quaternion from = Quaternion::Euler(0.0f, 10.0f, 0.0f);
  Quaternion to = Quaternion::Euler(0.0f, 100.0f, 30.0f);
  float total = Quaternion::Angle(from, to);
  Quaternion stepped = Quaternion::RotateTowards(from, to, 20.0f);
  EXPECT_NEAR(Quaternion::Angle(from, stepped), 20.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(stepped, to), total - 20.0f, 1e-3f);
  EXPECT_EQ(Quaternion::RotateTowards(from, to, total + 1.0f), to);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 0.0f), from));
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  Vector3 translation(5.0f, -2.0f, 10.0f);
  Quaternion rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  Vector3 scale(2.0f, 3.0f, 4.0f);
  Matrix4x4 trs = Matrix4x4::TRS(translation, rotation, scale);

  Vector3 p(1.0f, 1.0f, 1.0f);
  // Scaled (2, 3, 4), yawed right to (4, 3, -2), then moved.
  EXPECT_PRED3(ApproxEqual, trs.MultiplyPoint(p), Vector3(9.0f, 1.0f, 8.0f), kTolerance);
  EXPECT_PRED3(ApproxEqual, trs.MultiplyVector(p), Vector3(4.0f, 3.0f, -2.0f), kTolerance);
  EXPECT_EQ(trs.GetPosition(), translation);
  EXPECT_PRED3(ApproxEqual, trs.GetColumn(0), Vector3(0.0f, 0.0f, -2.0f), kTolerance);
  EXPECT_PRED3(ApproxEqual, trs.GetColumn(2), Vector3(4.0f, 0.0f, 0.0f), kTolerance);
  EXPECT_EQ(trs(3, 3), 1.0f);
  EXPECT_EQ(trs.m[12], translation.x);  // column-major: the translation is column 3
}

TEST(Matrix4x4Test, ProductComposesRightToLeft) {
  Matrix4x4 parent = Matrix4x4::TRS({0.0f, 1.0f, 0.0f}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  Matrix4x4 child = Matrix4x4::TRS({3.0f, 0.0f, 1.0f}, Quaternion::Euler(30, 0, 10), {1, 1, 1});
  Vector3 p(0.5f, -1.0f, 2.0f);
  EXPECT_PRED3(ApproxEqual, (parent * child).MultiplyPoint(p),
               parent.MultiplyPoint(child.MultiplyPoint(p)), kTolerance);
  EXPECT_LT(LargestDifference(parent * Matrix4x4::Identity(), parent), kTolerance);
  EXPECT_LT(LargestDifference(Matrix4x4::Identity() * parent, parent), kTolerance);
}

TEST(Matrix4x4Test, InverseRoundTrips) {
  const Matrix4x4 matrices[] = {
      Matrix4x4::TRS({5.0f, -2.0f, 10.0f}, Quaternion::Euler(20, -70, 45), {2.0f, 0.5f, 3.0f}),
      // A zero on the diagonal needs row pivoting.
      Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0, 90, 0), {1.0f, 1.0f, 1.0f}),
      // Projective: not an affine transform at all.
      Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.1f, 1000.0f) *
          Matrix4x4::TRS({0.0f, 1.7f, 0.0f}, Quaternion::Euler(5, 30, 0), {1.0f, 1.0f, 1.0f}),
  };
  for (const Matrix4x4& matrix : matrices) {
    Matrix4x4 inverse = matrix.Inverse();
    EXPECT_LT(LargestDifference(matrix * inverse, Matrix4x4::Identity()), 1e-4f) << matrix;
    EXPECT_LT(LargestDifference(inverse * matrix, Matrix4x4::Identity()), 1e-4f) << matrix;
    Vector3 p(0.3f, -0.2f, 5.0f);
    EXPECT_PRED3(ApproxEqual, inverse.MultiplyPoint(matrix.MultiplyPoint(p)), p, 1e-4f);
  }
}

TEST(Matrix4x4Test, SingularInverseIsZero) {
  Matrix4x4 flattened = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 0, 1});
  EXPECT_EQ(LargestDifference(flattened.Inverse(), Matrix4x4::Zero()), 0.0f);
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumToClipSpace) {
  float nearPlane = 0.5f;
  float farPlane = 100.0f;
  Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 2.0f, nearPlane, farPlane);
  EXPECT_PRED3(ApproxEqual, projection.MultiplyPoint({0.0f, 0.0f, nearPlane}),
               Vector3(0.0f, 0.0f, -1.0f), kTolerance);
  EXPECT_PRED3(ApproxEqual, projection.MultiplyPoint({0.0f, 0.0f, farPlane}),
               Vector3(0.0f, 0.0f, 1.0f), kTolerance);
  // At 90 degrees the top edge rises one metre per metre; aspect 2 doubles the width.
  Vector3 corner = projection.MultiplyPoint({20.0f, 10.0f, 10.0f});
  EXPECT_NEAR(corner.x, 1.0f, kTolerance);
  EXPECT_NEAR(corner.y, 1.0f, kTolerance);
  EXPECT_GT(corner.z, -1.0f);
  EXPECT_LT(corner.z, 1.0f);
}

TEST(Matrix4x4Test, PointBesideABulletFollowsItsFrame) {
  struct Case {
    Vector3 position;
    Vector3 velocity;
    Vector3 expected;
  };
  // Two metres right of and two behind the bullet, in its own frame.
  const Vector3 offset = Vector3::Right() * 2.0f + Vector3::Back() * 2.0f;
  const Case cases[] = {
      {Vector3::Zero(), Vector3::Forward() * 800.0f, {2.0f, 0.0f, -2.0f}},
      {{10.0f, 5.0f, 3.0f}, Vector3::Right() * 800.0f, {8.0f, 5.0f, 1.0f}},
      {Vector3::Zero(), Vector3::Back() * 800.0f, {-2.0f, 0.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    Quaternion heading = Quaternion::LookRotation(c.velocity);
    Matrix4x4 frame = Matrix4x4::TRS(c.position, heading, Vector3::One());
    EXPECT_PRED3(ApproxEqual, frame.MultiplyPoint(offset), c.expected, kTolerance)
        << "flying along " << c.velocity;
    EXPECT_PRED3(ApproxEqual, c.position + heading * offset, c.expected, kTolerance);
  }
}

}  // namespace
}  // namespace platform
