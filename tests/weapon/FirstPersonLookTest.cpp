#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"
#include "weapon/FirstPersonLook.h"

namespace {

using platform::Mathf;
using testing_support::TestEngine;
using weapon::FirstPersonLook;

// One physics step per frame.
constexpr double kStepFrame = 0.02;

class FirstPersonLookTest : public testing::Test {
 protected:
  FirstPersonLookTest()
      : player(test->activeScene().CreateObject("Player")),
        view(test->activeScene().CreateObject("View", &player.transform())),
        look(view.AddComponent<FirstPersonLook>()) {}
  void SetUp() override { test.Frames(1); }

  float Pitch() const { return Mathf::DeltaAngle(0.0f, view.transform().localEulerAngles().x); }
  float Yaw() const { return view.transform().localEulerAngles().y; }

  TestEngine test;
  platform::GameObject& player;
  platform::GameObject& view;
  FirstPersonLook& look;
};

TEST_F(FirstPersonLookTest, TheKickPitchesTheViewUpAndLosesATwentiethAFrame) {
  look.kick = 10.0f;
  test.Frames(1);
  EXPECT_NEAR(Pitch(), -10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(look.kick, 9.5f);
  test.Frames(1);
  EXPECT_NEAR(Pitch(), -9.5f, 1e-3f);
  EXPECT_FLOAT_EQ(look.kick, 9.025f);
}

TEST_F(FirstPersonLookTest, TheBreathEasesATenthOfTheWayEachFrame) {
  look.breathTarget = 0.0f;
  test.Frames(1);
  EXPECT_FLOAT_EQ(look.breath(), 0.9f);
  test.Frames(1);
  EXPECT_FLOAT_EQ(look.breath(), 0.81f);
}

TEST_F(FirstPersonLookTest, TheRollOffsetSettlesByThreePhysicsStepsAStep) {
  look.rollOffset = {0.0f, 0.0f, 20.0f};
  test.Frames(1, kStepFrame);
  EXPECT_FLOAT_EQ(look.rollOffset.z, 20.0f * (1.0f - 0.02f * 3.0f));
  EXPECT_NEAR(view.transform().localEulerAngles().z, look.rollOffset.z, 1e-3f);
}

TEST_F(FirstPersonLookTest, LookInputTurnsByTheMultipliersWithinThePitchLimit) {
  look.sensitivityX = 0.5f;
  test->input().AddAxisMotion("Mouse X", 3.0f);
  test.Frames(1);
  EXPECT_NEAR(Yaw(), 3.0f * look.lookSpeed * 0.5f, 1e-3f);
  EXPECT_NEAR(look.rotationDif.y, 3.0f, 1e-6f);

  test->input().AddAxisMotion("Mouse Y", 1000.0f);  // up
  test.Frames(1);
  EXPECT_NEAR(Pitch(), -look.pitchLimit, 1e-3f);
  EXPECT_NEAR(look.rotationDif.x, -look.pitchLimit, 1e-3f);
  test.Frames(1);
  EXPECT_EQ(look.rotationDif, platform::Vector3::Zero());
}

TEST_F(FirstPersonLookTest, TheNoiseWandersWithinItsAmountScaledByTheBreath) {
  test.RealSeconds(1.0);
  EXPECT_EQ(look.wander(), platform::Vector2::Zero());
  look.noise = true;
  test.RealSeconds(2.0);
  const float wander = look.wander().Magnitude();
  EXPECT_GT(wander, 0.0f);
  EXPECT_LE(wander, look.noiseAmount);
  look.breathTarget = 0.0f;
  test.RealSeconds(2.0);
  EXPECT_LT(look.wander().Magnitude(), 1e-3f);
}

TEST_F(FirstPersonLookTest, ASteadyMoveReadsAsASteadySpeed) {
  // Frames at 60 a second and physics steps at 50 do not line up; the speed
  // the sway reads must not jump with them.
  test->input().SetAxis("Horizontal", -1.0f);
  test.Frames(1);
  for (int frame = 0; frame < 12; ++frame) {
    player.transform().SetPosition(
        player.transform().position() +
        platform::Vector3(3.0f * static_cast<float>(TestEngine::kFrame), 0, 0));
    test.Frames(1);
    EXPECT_NEAR(look.velocity.x, 3.0f, 1e-3f) << frame;
  }
  EXPECT_EQ(look.direction, platform::Vector3(-1.0f, 0.0f, 0.0f));
}

TEST_F(FirstPersonLookTest, TheRifleViewShowsThroughItsCamera) {
  auto& gunCamera = view.AddComponent<platform::Camera>();
  look.gunCamera = gunCamera;
  look.ShowGunView(false);
  EXPECT_FALSE(gunCamera.enabled());
  look.ShowGunView(true);
  EXPECT_TRUE(gunCamera.enabled());
}

}  // namespace
