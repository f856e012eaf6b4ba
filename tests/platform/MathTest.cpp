#include <cmath>

#include <gtest/gtest.h>

#include "platform/base/Color.h"
#include "platform/base/Mathf.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace platform {
namespace {

constexpr float kTolerance = 1e-5f;

TEST(Vector3Test, ArithmeticIsComponentWise) {
  Vector3 a(1.0f, -2.0f, 3.0f);
  Vector3 b(4.0f, 5.0f, -6.0f);
  EXPECT_EQ(a + b, Vector3(5.0f, 3.0f, -3.0f));
  EXPECT_EQ(a - b, Vector3(-3.0f, -7.0f, 9.0f));
  EXPECT_EQ(-a, Vector3(-1.0f, 2.0f, -3.0f));
  EXPECT_EQ(a * 2.0f, Vector3(2.0f, -4.0f, 6.0f));
  EXPECT_EQ(2.0f * a, a * 2.0f);
  EXPECT_EQ(a / 2.0f, Vector3(0.5f, -1.0f, 1.5f));
  EXPECT_EQ(Vector3::Scale(a, b), Vector3(4.0f, -10.0f, -18.0f));
  EXPECT_EQ(Vector3::Min(a, b), Vector3(1.0f, -2.0f, -6.0f));
  EXPECT_EQ(Vector3::Max(a, b), Vector3(4.0f, 5.0f, 3.0f));
  EXPECT_EQ(Vector3::Dot(a, b), 4.0f - 10.0f - 18.0f);
  EXPECT_NE(a, Vector3(1.0f, -2.0f, 3.0001f));
}

TEST(Vector3Test, CrossFollowsLeftHandedAxes) {
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back());
  EXPECT_EQ(Vector3::Cross(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 5.0f, 6.0f)),
            Vector3(-3.0f, 6.0f, -3.0f));
}

TEST(Vector3Test, MagnitudeAndNormalized) {
  Vector3 v(3.0f, 0.0f, -4.0f);
  EXPECT_EQ(v.SqrMagnitude(), 25.0f);
  EXPECT_EQ(v.Magnitude(), 5.0f);
  EXPECT_PRED3(ApproxEqual, v.Normalized(), Vector3(0.6f, 0.0f, -0.8f), kTolerance);
  EXPECT_EQ(Vector3::Distance(v, Vector3::Zero()), 5.0f);
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector3(1e-7f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
}

TEST(Vector3Test, ApproxEqualMeasuresDistance) {
  Vector3 a(1.0f, 2.0f, 3.0f);
  EXPECT_TRUE(ApproxEqual(a, a + Vector3(0.0f, 0.0f, 0.009f), 0.01f));
  EXPECT_FALSE(ApproxEqual(a, a + Vector3(0.0f, 0.0f, 0.011f), 0.01f));
  // Three components each just inside the tolerance are together outside it.
  EXPECT_FALSE(ApproxEqual(a, a + Vector3(0.008f, 0.008f, 0.008f), 0.01f));
}

TEST(Vector3Test, AngleIsUnsignedDegrees) {
  struct Case {
    Vector3 from;
    Vector3 to;
    float degrees;
  };
  const Case cases[] = {
      {Vector3::Right(), Vector3::Forward(), 90.0f},
      {Vector3::Right(), Vector3(5.0f, 0.0f, 0.0f), 0.0f},
      {Vector3::Right(), Vector3::Left(), 180.0f},
      {Vector3(1.0f, 1.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f), 45.0f},
      {Vector3::Zero(), Vector3::Up(), 0.0f},
      // Tiny angles must not collapse to zero.
      {Vector3::Right(), Vector3(1.0f, 1e-4f, 0.0f), std::atan(1e-4f) * Mathf::kRad2Deg},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, c.degrees * 1e-4f + 1e-5f)
        << c.from << " to " << c.to;
  }
}

TEST(Vector3Test, SignedAngleFollowsRotationSense) {
  // A positive turn about +Y takes +Z towards +X.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f,
              kTolerance);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f,
              kTolerance);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Down(), Vector3::Right()), 90.0f,
              kTolerance);
}

TEST(Vector3Test, LerpClampsUnlessUnclamped) {
  Vector3 a(0.0f, 10.0f, -2.0f);
  Vector3 b(4.0f, 20.0f, 2.0f);
  EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(1.0f, 12.5f, -1.0f));
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::Lerp(a, b, 3.0f), b);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(8.0f, 30.0f, 6.0f));
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, -0.5f), Vector3(-2.0f, 5.0f, -4.0f));
}

TEST(Vector3Test, MoveTowardsStepsAlongTheLineWithoutOvershoot) {
  Vector3 start(1.0f, 1.0f, 1.0f);
  Vector3 target(4.0f, 1.0f, 5.0f);  // 5 m away
  EXPECT_PRED3(ApproxEqual, Vector3::MoveTowards(start, target, 2.0f), Vector3(2.2f, 1.0f, 2.6f),
               kTolerance);
  EXPECT_EQ(Vector3::MoveTowards(start, target, 5.0f), target);
  EXPECT_EQ(Vector3::MoveTowards(start, target, 100.0f), target);
  EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);
}

TEST(Vector3Test, ProjectOnPlaneRemovesTheNormalComponent) {
  Vector3 v(3.0f, 4.0f, 5.0f);
  Vector3 normal(0.0f, 2.0f, 2.0f);  // not unit length on purpose
  Vector3 projected = Vector3::ProjectOnPlane(v, normal);
  EXPECT_PRED3(ApproxEqual, projected, Vector3(3.0f, -0.5f, 0.5f), kTolerance);
  EXPECT_NEAR(Vector3::Dot(projected, normal), 0.0f, kTolerance);
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
}

TEST(Vector2Test, BehavesLikeAPlanarVector) {
  Vector2 a(3.0f, 4.0f);
  Vector2 b(-1.0f, 2.0f);
  EXPECT_EQ(a + b, Vector2(2.0f, 6.0f));
  EXPECT_EQ(a - b, Vector2(4.0f, 2.0f));
  EXPECT_EQ(a * 2.0f, Vector2(6.0f, 8.0f));
  EXPECT_EQ(a / 2.0f, Vector2(1.5f, 2.0f));
  EXPECT_EQ(a.Magnitude(), 5.0f);
  EXPECT_EQ(Vector2::Dot(a, b), 5.0f);
  EXPECT_EQ(Vector2::Distance(a, b), std::sqrt(20.0f));
  EXPECT_NEAR(a.Normalized().x, 0.6f, kTolerance);
  EXPECT_NEAR(a.Normalized().y, 0.8f, kTolerance);
  EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
  EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2::One(), 0.5f), Vector2(0.5f, 0.5f));
  EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2::One(), 7.0f), Vector2::One());
}

TEST(MathfTest, ClampAndLerp) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp(2.0f, 0.0f, 3.0f), 2.0f);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.3f), 13.0f);
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -0.5f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
  struct Case {
    float current;
    float target;
    float delta;
  };
  const Case cases[] = {
      {10.0f, 30.0f, 20.0f},   {30.0f, 10.0f, -20.0f}, {350.0f, 10.0f, 20.0f},
      {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
      {0.0f, 540.0f, 180.0f},  {720.0f, 0.0f, 0.0f},   {-90.0f, 91.0f, -179.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
        << c.current << " to " << c.target;
  }
}

TEST(MathfTest, RepeatAndPingPongWrap) {
  struct Case {
    float t;
    float length;
    float repeat;
    float pingPong;
  };
  const Case cases[] = {
      {0.0f, 2.0f, 0.0f, 0.0f},  {1.0f, 2.0f, 1.0f, 1.0f}, {3.0f, 2.0f, 1.0f, 1.0f},
      {4.0f, 2.0f, 0.0f, 0.0f},  {5.5f, 2.0f, 1.5f, 1.5f}, {-0.5f, 2.0f, 1.5f, 0.5f},
      {-3.0f, 2.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 0.0f, 2.0f}, {370.0f, 360.0f, 10.0f, 350.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " in " << c.length;
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << " in " << c.length;
  }
  // -1e-6 + 360 rounds to 360 in float, which must still wrap to below the length.
  EXPECT_LT(Mathf::Repeat(-1e-6f, 360.0f), 360.0f);
  EXPECT_GE(Mathf::Repeat(-1e-6f, 360.0f), 0.0f);
  EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
}

TEST(MathfTest, AngleInterpolationGoesTheShortWayRound) {
  EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 0.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350.0f, 10.0f, 4.0f), 10.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f), 0.0f, 1e-4f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(Mathf::MoveTowards(8.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(10.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, ApproximatelyToleratesRoundingOnly) {
  struct Case {
    float a;
    float b;
    bool equal;
  };
  const Case cases[] = {
      {1.0f, 1.0f + 1e-7f, true},   {1.0f, 1.001f, false},
      {0.0f, 1e-8f, true},          {0.0f, 1e-4f, false},
      {1e6f, 1e6f + 0.0625f, true},  // one unit in the last place
      {1e6f, 1e6f + 100.0f, false}, {std::sqrt(2.0f) * std::sqrt(2.0f), 2.0f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  }
}

TEST(MathfTest, SmoothStepEasesAndClamps) {
  EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.0f), 2.0f);
  EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 1.0f), 4.0f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
  EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 2.0f), 4.0f);
}

TEST(MathfTest, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.5f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfTest, SmoothDampSettlesOnTargetWithoutOvershoot) {
  float current = 0.0f;
  float velocity = 0.0f;
  float previous = current;
  for (int frame = 0; frame < 120; ++frame) {  // two seconds at 60 Hz
    current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_GE(current, previous) << "frame " << frame;
    ASSERT_LE(current, 10.0f) << "frame " << frame;
    previous = current;
  }
  EXPECT_NEAR(current, 10.0f, 0.01f);
  EXPECT_NEAR(velocity, 0.0f, 0.1f);
}

TEST(MathfTest, SmoothDampHonoursMaxSpeed) {
  float velocity = 0.0f;
  float current = 0.0f;
  for (int frame = 0; frame < 10; ++frame) {
    float next = Mathf::SmoothDamp(current, 100.0f, velocity, 0.1f, 0.1f, 2.0f);
    EXPECT_LE(next - current, 2.0f * 0.1f + 1e-5f) << "frame " << frame;
    current = next;
  }
  EXPECT_GT(current, 0.0f);
}

TEST(MathfTest, SmoothDampDoesNotOvershootWhenArrivingFast) {
  float current = 0.0f;
  float velocity = 40.0f;  // rushing towards a target one metre away
  for (int frame = 0; frame < 30; ++frame) {
    current = Mathf::SmoothDamp(current, 1.0f, velocity, 0.3f, 0.1f);
    ASSERT_LE(current, 1.0f) << "frame " << frame;
  }
  EXPECT_NEAR(current, 1.0f, 1e-3f);
}

TEST(MathfTest, SmoothDampIsStableForDegenerateSteps) {
  float velocity = 2.0f;
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 5.0f, velocity, 0.2f, 0.0f), 3.0f);
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 5.0f, velocity, 0.2f, -0.1f), 3.0f);
  EXPECT_EQ(velocity, 2.0f);
  velocity = 0.0f;
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.2f, 1.0f / 60.0f), 3.0f);
  EXPECT_EQ(velocity, 0.0f);
  // A zero smooth time must still give a finite spring that lands on the target.
  EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 10.0f), 1.0f, 1e-5f);
  EXPECT_TRUE(std::isfinite(velocity));
}

TEST(ColorTest, DefaultsToOpaqueAndLerpsEveryChannel) {
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::Lerp(Color::Red(), Color::Clear(), 0.25f), Color(0.75f, 0.0f, 0.0f, 0.75f));
  EXPECT_EQ(Color::Lerp(Color::Red(), Color::Green(), 2.0f), Color::Green());
  EXPECT_EQ(Color::Lerp(Color::Red(), Color::Green(), -1.0f), Color::Red());
  EXPECT_NE(Color::Black(), Color::Clear());
}

}  // namespace
}  // namespace platform
