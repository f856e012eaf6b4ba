#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/LogCapture.h"
#include "support/HookProbe.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

struct StepCase {
  float timeScale;
  float fixedStep;
};

class PhysicsStepsTest : public testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepsTest, FiftyStepsPerRealSecond) {
  std::vector<std::string> journal;
  TestEngine test;
  auto& probe = test->CreateObject("P").AddComponent<testing_support::HookProbe>(journal, "P");
  test->time().SetTimeScale(GetParam().timeScale);
  test->time().SetFixedDeltaTime(GetParam().fixedStep);
  for (int second = 1; second <= 3; ++second) {
    test.RealSeconds(1);
    EXPECT_EQ(probe.fixedUpdates, 50 * second) << "after " << second << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, PhysicsStepsTest,
                         testing::Values(StepCase{1.0f, 0.02f}, StepCase{0.01f, 0.0002f},
                                         StepCase{0.2f, 0.2f * 0.02f}));

TEST(TimeTest, ScaledDeltaIsTheCappedRealDeltaTimesTheScale) {
  TestEngine test;
  test->time().SetTimeScale(0.5f);
  test.Frames(1, 1.0);  // a one-second stall
  EXPECT_FLOAT_EQ(test->time().unscaledDeltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(test->time().deltaTime(), 0.5f / 3.0f);
  EXPECT_FLOAT_EQ(test->time().realtimeSinceStartup(), 1.0f);
  EXPECT_FLOAT_EQ(test->time().time(), 0.5f / 3.0f);
}

TEST(TimeTest, RefusesNegativeScalesAndKeepsTheStepPositive) {
  TestEngine test;
  platform::LogCapture log;
  test->time().SetTimeScale(-1);
  EXPECT_FLOAT_EQ(test->time().timeScale(), 1.0f);
  test->time().SetTimeScale(0);
  test->time().SetFixedDeltaTime(0);
  EXPECT_FLOAT_EQ(test->time().fixedDeltaTime(), platform::Time::kMinimumFixedDeltaTime);
  EXPECT_EQ(log.Lines().size(), 1u);
  test.Frames(5);  // scale 0: no steps, no hang
  EXPECT_FLOAT_EQ(test->time().time(), 0.0f);
}

TEST(TimeTest, ABadRealDeltaCountsAsNoTimeAndIsLoggedOnce) {
  TestEngine test;
  platform::LogCapture log;
  for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY), -1.0}) {
    test.Frames(1, bad);  // would never drain the physics steps
    EXPECT_FLOAT_EQ(test->time().unscaledDeltaTime(), 0.0f) << bad;
  }
  EXPECT_EQ(log.Lines().size(), 1u);
  test.Frames(60);
  EXPECT_NEAR(test->time().realtimeAsDouble(), 1.0, 1e-9);
  EXPECT_NEAR(test->time().timeAsDouble(), 1.0, 1e-5);
}

}  // namespace
