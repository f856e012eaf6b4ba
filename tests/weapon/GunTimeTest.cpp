#include <gtest/gtest.h>

#include "RifleRig.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;
using weapon_test::RifleRig;

// The rifle is created before the time manager, so that only the execution
// order can put the recovery before the rifle's restore.
class GunTimeTest : public testing::Test {
 protected:
  GunTimeTest() : rig(test, {}, RifleRig::kWithTimeManager), timeManager(*rig.timeManager) {}
  void SetUp() override { test.RealSeconds(0.5); }

  float Scale() { return test->time().timeScale(); }

  TestEngine test;
  RifleRig rig;
  core::TimeManager& timeManager;
};

using TimeManagerTest = GunTimeTest;

TEST_F(TimeManagerTest, RecoveryRunsBeforeTheRifleRestore) {
  rig.gun->Shoot();
  ASSERT_TRUE(rig.gun->bullet);
  timeManager.DoSlowotion(0.01f, 400);
  test.Frames(3);
  EXPECT_LT(Scale(), 0.02f);

  test->RemoveNow(*rig.gun->bullet);
  test.Frames(1);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(test->time().fixedDeltaTime(), 0.02f);
  // Every later frame the recovery caps the scale at 0.4 and the rifle lifts
  // it again, so what the frame leaves in force is 1.
  for (int frame = 0; frame < 5; ++frame) {
    test.Frames(1);
    EXPECT_EQ(Scale(), 1.0f) << frame;
    EXPECT_FLOAT_EQ(test->time().deltaTime(), static_cast<float>(TestEngine::kFrame)) << frame;
  }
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
