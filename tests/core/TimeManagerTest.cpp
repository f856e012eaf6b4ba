#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace {

using core::TimeManager;
using testing_support::TestEngine;

struct TimeFixture {
  TestEngine test;
  TimeManager* manager = nullptr;

  TimeFixture() {
    manager = &test->CreateObject("GameControls").AddComponent<TimeManager>();
    test.Frames(1);
  }
  platform::Time& time() { return test->time(); }
};

TEST(TimeManagerTest, RequestSetsScaleAndStepTogether) {
  struct Case {
    float timeValue;
    float scale;
    float step;
  };
  for (Case c : {Case{0.01f, 0.01f, 0.0002f}, Case{0.2f, 0.2f, 0.004f}, Case{1.0f, 1.0f, 0.02f}}) {
    TimeFixture fixture;
    fixture.manager->DoSlowotion(c.timeValue, 400);
    EXPECT_FLOAT_EQ(fixture.time().timeScale(), c.scale) << c.timeValue;
    EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), c.step) << c.timeValue;
    EXPECT_EQ(fixture.manager->slowDownFactor, c.timeValue);
    EXPECT_EQ(fixture.manager->slowDownLength, 400);
  }
}

TEST(TimeManagerTest, SlowMotionCreepsUpInRealTime) {
  TimeFixture fixture;
  fixture.manager->DoSlowotion(0.01f, 400);
  fixture.test.RealSeconds(10);
  EXPECT_NEAR(fixture.time().timeScale(), 0.035f, 1e-5f);
  EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), 0.0002f);
}

TEST(TimeManagerTest, RecoveryNeverLiftsTheScaleAboveItsCeiling) {
  TimeFixture fixture;
  fixture.manager->DoSlowotion(0.39f, 1);
  fixture.test.RealSeconds(2);
  EXPECT_FLOAT_EQ(fixture.time().timeScale(), TimeManager::kRecoveryCeiling);
  // Nothing but the rifle brings it back to 1.
  fixture.time().SetTimeScale(1);
  fixture.test.Frames(1);
  EXPECT_FLOAT_EQ(fixture.time().timeScale(), TimeManager::kRecoveryCeiling);
}

TEST(TimeManagerTest, SecondRequestReplacesTheFirst) {
  TimeFixture fixture;
  fixture.manager->DoSlowotion(0.01f, 400);
  fixture.test.Frames(1);
  fixture.manager->DoSlowotion(0.2f, 400);
  fixture.test.Frames(5);
  EXPECT_NEAR(fixture.time().timeScale(), 0.2f, 0.001f);
  EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), 0.004f);
}

TEST(TimeManagerTest, StoppedGameStaysStopped) {
  TimeFixture fixture;
  fixture.time().SetTimeScale(0);
  fixture.test.RealSeconds(1);
  EXPECT_EQ(fixture.time().timeScale(), 0.0f);
}

TEST(TimeManagerTest, ZeroLengthRecoversToTheCeilingAtOnce) {
  TimeFixture fixture;
  fixture.manager->DoSlowotion(0.01f, 0);
  fixture.test.Frames(1);
  EXPECT_FLOAT_EQ(fixture.time().timeScale(), TimeManager::kRecoveryCeiling);
}

}  // namespace
