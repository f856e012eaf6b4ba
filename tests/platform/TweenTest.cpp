#include "platform/animation/TweenSystem.h"

#include <gtest/gtest.h>

#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Transform;
using platform::TweenHandle;
using platform::TweenSystem;
using platform::Vector3;
using testing_support::TestEngine;

constexpr float kClose = 1e-4f;

class TweenTest : public testing::Test {
 protected:
  TweenSystem& tweens() { return test->tweens(); }

  TestEngine test;
  GameObject& object = test->CreateObject("Camera");
  Transform& transform = object.transform();
};

TEST_F(TweenTest, AMoveEndsExactlyAtItsTimeAndNotBefore) {
  int completions = 0;
  tweens().MoveTo(transform, {6, 0, 0}, 1.0f, [&] { ++completions; });
  test.Frames(59);
  EXPECT_LT(transform.position().x, 6);
  EXPECT_EQ(completions, 0);
  test.Frames(1);
  EXPECT_EQ(transform.position(), (Vector3{6, 0, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().runningCount(), 0u);
  test.Frames(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TheCurveEasesOut) {
  EXPECT_EQ(TweenSystem::EaseOut(0), 0);
  EXPECT_EQ(TweenSystem::EaseOut(1), 1);
  EXPECT_FLOAT_EQ(TweenSystem::EaseOut(0.5f), 0.875f);
  tweens().MoveTo(transform, {0, 0, 10}, 1.0f);
  test.Frames(30);
  const float half = transform.position().z;
  EXPECT_GT(half, 5) << "past half the distance at half the time";
  EXPECT_NEAR(half, 8.75f, 1e-3f);
  test.Frames(15);
  EXPECT_LT(transform.position().z - half, half / 2) << "the second half is slower";
}

TEST_F(TweenTest, ANewTweenOfTheSameKindTakesOverWithoutAJump) {
  bool firstCompleted = false;
  const TweenHandle first =
      tweens().MoveTo(transform, {10, 0, 0}, 1.0f, [&] { firstCompleted = true; });
  test.Frames(30);
  const Vector3 reached = transform.position();
  const TweenHandle second = tweens().MoveTo(transform, {10, 5, 0}, 1.0f);
  EXPECT_FALSE(tweens().IsRunning(first));
  EXPECT_TRUE(tweens().IsRunning(second));
  EXPECT_EQ(tweens().runningCount(), 1u);
  test.Frames(1);
  EXPECT_LT(Vector3::Distance(transform.position(), reached), 0.5f) << "no snap back or ahead";
  EXPECT_GT(transform.position().y, 0);
  test.Frames(60);
  EXPECT_EQ(transform.position(), (Vector3{10, 5, 0}));
  EXPECT_FALSE(firstCompleted) << "a replaced tween's callback never runs";
}

TEST_F(TweenTest, RestartedEveryFrameItGlidesToTheGoal) {
  transform.SetPosition({0, 0, 0});
  Vector3 previous = transform.position();
  for (int frame = 0; frame < 240; ++frame) {
    tweens().LookAt(transform, {0, 0, 10}, 2.0f);  // as the gun inspection camera does
    tweens().MoveTo(transform, {4, 0, 0}, 2.0f);
    test.Frames(1);
    EXPECT_LT(Vector3::Distance(transform.position(), previous), 0.2f) << "frame " << frame;
    previous = transform.position();
  }
  EXPECT_TRUE(platform::ApproxEqual(transform.position(), {4, 0, 0}, 0.05f));
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  tweens().MoveTo(transform, {3, 0, 0}, 1.0f);
  test.Frames(10);
  const Vector3 reached = transform.position();
  test->time().SetTimeScale(0);
  test.Frames(120);
  EXPECT_EQ(transform.position(), reached);
  test->time().SetTimeScale(1);
  test.Frames(50);
  EXPECT_EQ(transform.position(), (Vector3{3, 0, 0}));
}

TEST_F(TweenTest, TweensOfARemovedObjectAreDroppedSilently) {
  bool completed = false;
  const TweenHandle handle = tweens().MoveTo(transform, {3, 0, 0}, 0.5f, [&] { completed = true; });
  test.Frames(5);
  test->RemoveNow(object);
  EXPECT_FALSE(tweens().IsRunning(handle));
  test.Frames(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, TweensOfAnInactiveObjectWait) {
  tweens().MoveTo(transform, {3, 0, 0}, 0.5f);
  object.SetActive(false);
  test.Frames(60);
  EXPECT_EQ(transform.position(), Vector3::Zero());
  object.SetActive(true);
  test.Frames(30);
  EXPECT_EQ(transform.position(), (Vector3{3, 0, 0}));
}

TEST_F(TweenTest, MoveAndTurnRunTogetherWhileLookAndRotateShareTheRotation) {
  tweens().MoveTo(transform, {0, 0, -2}, 1.0f);
  tweens().LookAt(transform, {10, 0, 0}, 1.0f);
  EXPECT_EQ(tweens().runningCount(), 2u);
  test.Frames(60);
  EXPECT_EQ(transform.position(), (Vector3{0, 0, -2}));
  EXPECT_TRUE(platform::ApproxEqual(transform.forward(), (Vector3{10, 0, 2}).Normalized(), kClose))
      << "faces the point from where the move ended";

  tweens().LookAt(transform, {0, 100, 0}, 1.0f);
  tweens().RotateTo(transform, {0, 0, 0}, 1.0f);  // Back() of the inspection camera
  EXPECT_EQ(tweens().runningCount(), 1u);
  test.Frames(60);
  EXPECT_LT(Quaternion::Angle(transform.rotation(), Quaternion::Identity()), 0.01f);
}

TEST_F(TweenTest, RotateToTakesTheShortWayRound) {
  transform.SetEulerAngles({0, 10, 0});
  tweens().RotateTo(transform, {0, 350, 0}, 1.0f);
  test.Frames(30);
  const float yaw = transform.eulerAngles().y;
  EXPECT_TRUE(yaw < 10 || yaw > 350) << yaw;
  test.Frames(30);
  EXPECT_LT(Quaternion::Angle(transform.rotation(), Quaternion::Euler(0, -10, 0)), 0.01f);
}

TEST_F(TweenTest, ZeroOrNegativeTimeJumpsToTheEndAtOnce) {
  for (float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    transform.SetPosition(Vector3::Zero());
    int completions = 0;
    tweens().MoveTo(transform, {1, 2, 3}, seconds, [&] { ++completions; });
    EXPECT_EQ(transform.position(), (Vector3{1, 2, 3})) << seconds;
    EXPECT_EQ(completions, 1) << seconds;
    EXPECT_EQ(tweens().runningCount(), 0u);
  }
}

TEST_F(TweenTest, KilledTweensStopWhereTheyAreAndBadGoalsAreRefused) {
  const TweenHandle move = tweens().MoveTo(transform, {3, 0, 0}, 1.0f);
  tweens().RotateTo(transform, {0, 90, 0}, 1.0f);
  test.Frames(10);
  tweens().Kill(move);
  tweens().Kill(move);  // a second kill is ignored
  tweens().Kill(TweenHandle());
  const float stoppedAt = transform.position().x;
  test.Frames(60);
  EXPECT_EQ(transform.position().x, stoppedAt);
  EXPECT_LT(Quaternion::Angle(transform.rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);

  tweens().MoveTo(transform, {5, 0, 0}, 1.0f);
  tweens().LookAt(transform, {5, 0, 0}, 1.0f);
  tweens().KillAll(transform);
  EXPECT_EQ(tweens().runningCount(), 0u);

  platform::LogCapture log;
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(tweens().MoveTo(transform, {inf, 0, 0}, 1.0f));
  EXPECT_TRUE(log.Contains("non-finite goal"));
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
  tweens().MoveTo(transform, {1, 0, 0}, 0.25f, [&] {
    tweens().MoveTo(transform, {1, 1, 0}, 0.25f);
  });
  test.Frames(15);
  EXPECT_EQ(transform.position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(tweens().runningCount(), 1u);
  test.Frames(15);
  EXPECT_EQ(transform.position(), (Vector3{1, 1, 0}));
}

}  // namespace
