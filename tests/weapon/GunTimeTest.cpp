#include <gtest/gtest.h>

#include "RifleRig.h"
#include "core/TimeManager.h"
#include "platform/Engine.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;
using weapon_test::RifleRig;

class GunTimeTest : public testing::Test {
 protected:
  GunTimeTest() : rig(test), timeManager(rig.AddTimeManager()) {}
  void SetUp() override { test.RealSeconds(0.5); }

  float Scale() { return test->time().timeScale(); }

  TestEngine test;
  RifleRig rig;
  core::TimeManager& timeManager;
};

TEST_F(GunTimeTest, SlowMotionLastsWhileTheBulletLivesAndEndsTheFrameAfterItGoes) {
  rig.gun->Shoot();
  timeManager.DoSlowotion(0.01f, 400.0f);
  test.RealSeconds(10.0);
  EXPECT_NEAR(Scale(), 0.035f, 1e-3f);
  EXPECT_FLOAT_EQ(test->time().fixedDeltaTime(), 0.0002f);

  test->RemoveNow(*rig.gun->bullet);
  test.Frames(1);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(test->time().fixedDeltaTime(), 0.02f);
  test.Frames(30);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(GunTimeTest, AStoppedGameStaysStopped) {
  test->time().SetTimeScale(0.0f);
  test.Frames(10);
  EXPECT_EQ(Scale(), 0.0f);
}

TEST(GunTimeAloneTest, WithoutATimeManagerTheRifleLeavesTimeAlone) {
  TestEngine test;
  RifleRig rig(test);
  test.Frames(1);
  test->time().SetTimeScale(0.3f);
  test.Frames(1);
  EXPECT_EQ(test->time().timeScale(), 0.3f);
}

}  // namespace
