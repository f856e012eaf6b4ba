#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "support/TestEngine.h"

namespace {

using core::TimeManager;
using testing_support::TestEngine;

// Stands in for the rifle's rule until the rifle exists: no bullet object and
// a scale other than 1 (or 0, a stopped game) restore normal time.
class RifleRestoreStandIn : public platform::Cloneable<RifleRestoreStandIn> {
 public:
  platform::Ref<TimeManager> time;

 private:
  void Update() override {
    const float scale = engine().time().timeScale();
    if (engine().Find("Bullet") == nullptr && scale != 1.0f && scale != 0.0f)
      time->DoSlowotion(1, 1);
  }
};

struct TimeFixture {
  TestEngine test;
  TimeManager* manager = nullptr;

  // The stand-in is created first, so that only the execution order can put
  // the recovery before it.
  explicit TimeFixture(bool withRifle) {
    RifleRestoreStandIn* rifle =
        withRifle ? &test->CreateObject("Rifle").AddComponent<RifleRestoreStandIn>() : nullptr;
    manager = &test->CreateObject("GameControls").AddComponent<TimeManager>();
    if (rifle) rifle->time = *manager;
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
    TimeFixture fixture(false);
    fixture.manager->DoSlowotion(c.timeValue, 400);
    EXPECT_FLOAT_EQ(fixture.time().timeScale(), c.scale) << c.timeValue;
    EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), c.step) << c.timeValue;
    EXPECT_EQ(fixture.manager->slowDownFactor, c.timeValue);
    EXPECT_EQ(fixture.manager->slowDownLength, 400);
  }
}

TEST(TimeManagerTest, SlowMotionCreepsUpInRealTimeWhileABulletLives) {
  TimeFixture fixture(true);
  fixture.test->CreateObject("Bullet");
  fixture.manager->DoSlowotion(0.01f, 400);
  fixture.test.RealSeconds(10);
  EXPECT_NEAR(fixture.time().timeScale(), 0.035f, 1e-5f);
  EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), 0.0002f);
}

TEST(TimeManagerTest, RecoveryNeverLiftsTheScaleAboveItsCeiling) {
  TimeFixture fixture(false);
  fixture.manager->DoSlowotion(0.39f, 1);
  fixture.test.RealSeconds(2);
  EXPECT_FLOAT_EQ(fixture.time().timeScale(), TimeManager::kRecoveryCeiling);
  // With no rifle in the scene nothing brings it back to 1.
  fixture.time().SetTimeScale(1);
  fixture.test.Frames(1);
  EXPECT_FLOAT_EQ(fixture.time().timeScale(), TimeManager::kRecoveryCeiling);
}

TEST(TimeManagerTest, RecoveryRunsBeforeTheRifleRestore) {
  TimeFixture fixture(true);
  platform::GameObject& bullet = fixture.test->CreateObject("Bullet");
  fixture.manager->DoSlowotion(0.01f, 400);
  fixture.test.Frames(3);
  EXPECT_LT(fixture.time().timeScale(), 0.02f);

  fixture.test->RemoveNow(bullet);
  fixture.test.Frames(1);
  EXPECT_EQ(fixture.time().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), 0.02f);
  // Every later frame the recovery caps the scale at 0.4 and the rifle lifts
  // it again, so what the frame leaves in force is 1.
  for (int frame = 0; frame < 5; ++frame) {
    fixture.test.Frames(1);
    EXPECT_EQ(fixture.time().timeScale(), 1.0f) << frame;
    EXPECT_FLOAT_EQ(fixture.time().deltaTime(), static_cast<float>(TestEngine::kFrame)) << frame;
  }
}

TEST(TimeManagerTest, SecondRequestReplacesTheFirst) {
  TimeFixture fixture(true);
  fixture.test->CreateObject("Bullet");
  fixture.manager->DoSlowotion(0.01f, 400);
  fixture.test.Frames(1);
  fixture.manager->DoSlowotion(0.2f, 400);
  fixture.test.Frames(5);
  EXPECT_NEAR(fixture.time().timeScale(), 0.2f, 0.001f);
  EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), 0.004f);
}

TEST(TimeManagerTest, StoppedGameStaysStopped) {
  TimeFixture fixture(true);
  fixture.time().SetTimeScale(0);
  fixture.test.RealSeconds(1);
  EXPECT_EQ(fixture.time().timeScale(), 0.0f);
}

TEST(TimeManagerTest, ZeroLengthRecoversToTheCeilingAtOnce) {
  TimeFixture fixture(false);
  fixture.manager->DoSlowotion(0.01f, 0);
  fixture.test.Frames(1);
  EXPECT_FLOAT_EQ(fixture.time().timeScale(), TimeManager::kRecoveryCeiling);
}

}  // namespace
