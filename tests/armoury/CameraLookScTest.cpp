#include "armoury/CameraLookSc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ArmouryRig.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Engine.h"

namespace {

using armoury::CameraLookSc;
using platform::Vector3;
using testing_support::ArmouryRig;
using testing_support::TestEngine;

constexpr float kFrame = static_cast<float>(TestEngine::kFrame);

// The stand's turn about its vertical axis, in (-180, 180].
float StandYaw(ArmouryRig& rig) {
  const float yaw = rig.armoury.stand->transform().localEulerAngles().y;
  return yaw > 180.0f ? yaw - 360.0f : yaw;
}

platform::Transform& Camera(ArmouryRig& rig) {
  return rig.closeUp.look->transform();
}

struct SwipeCase {
  float reading;
  float speed;            // the direction after the swipe
  float degreesPerFrame;  // the swipe's turn: the steady turn plus the reading's
};

TEST(CameraLookScTest, OnlyWholeReadingsTurnTheStand) {
  const SwipeCase cases[] = {
      {0.0f, 1.0f, -10.0f * kFrame},  // 10 degrees per second unswiped
      {0.9f, 1.0f, -10.0f * kFrame},  // below 1: nothing
      {-0.9f, 1.0f, -10.0f * kFrame},
      {1.5f, 1.0f, -20.0f * kFrame},  // 1 sets the direction and adds 1
      {-1.0f, -1.0f, 20.0f * kFrame},
      {-2.7f, -1.0f, 30.0f * kFrame},  // -2: the other way, and twice as much added
  };
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(c.reading);
    ArmouryRig rig;
    rig.Open();
    const float before = StandYaw(rig);
    rig.test->input().SetAxis("Mouse X", c.reading);
    rig.test.Frames(30);
    EXPECT_NEAR(StandYaw(rig) - before, 30 * c.degreesPerFrame, 1e-3f);
    EXPECT_EQ(rig.closeUp.look->speed, c.speed);
    EXPECT_EQ(rig.closeUp.look->horizontalValue, static_cast<int>(c.reading));

    // Once the swipe ends the stand keeps turning in its direction.
    rig.test->input().SetAxis("Mouse X", 0);
    const float after = StandYaw(rig);
    rig.test.Frames(60);
    EXPECT_NEAR(StandYaw(rig) - after, -10.0f * c.speed, 1e-3f);
  }
}

TEST(CameraLookScTest, AReadingThatIsNotANumberCountsAsZero) {
  ArmouryRig rig;
  rig.Open();
  rig.test->input().SetAxis("Mouse X", std::nanf(""));
  const float before = StandYaw(rig);
  rig.test.Frames(60);
  EXPECT_EQ(rig.closeUp.look->horizontalValue, 0);
  EXPECT_NEAR(StandYaw(rig) - before, -10.0f, 1e-3f);
}

TEST(CameraLookScTest, ASecondPartButtonGlidesOnFromWhereTheCameraIs) {
  ArmouryRig rig;
  rig.Open();
  rig.Click(*rig.closeUp.butt);
  EXPECT_FALSE(rig.closeUp.look->rotate);
  const float yaw = StandYaw(rig);
  rig.test.Frames(20);
  EXPECT_EQ(StandYaw(rig), yaw);  // no turning in a close-up
  const Vector3 butt = rig.Object("ButtPlace").transform().position();
  const Vector3 midway = Camera(rig).position();
  ASSERT_LT(Vector3::Distance(midway, butt), Vector3::Distance(CameraLookSc::kOverviewPoint, butt));

  rig.Click(*rig.closeUp.muzzle);
  const Vector3 muzzle = rig.Object("MuzzlePlace").transform().position();
  EXPECT_EQ(rig.Object("TargetPos").transform().position(), muzzle);
  EXPECT_EQ(rig.Object("TargetLook").transform().position(),
            rig.Object("MuzzleLook").transform().position());
  // Each frame covers twice the frame time's share of the way left.
  const Vector3 from = Camera(rig).position();
  rig.test.Frames(1);
  const Vector3 expected = Vector3::Lerp(from, muzzle, 2 * kFrame);
  EXPECT_LT(Vector3::Distance(Camera(rig).position(), expected), 1e-4f);

  rig.Seconds(6);
  EXPECT_LT(Vector3::Distance(Camera(rig).position(), muzzle), 1e-3f);
  const Vector3 toLook = rig.Object("MuzzleLook").transform().position() - Camera(rig).position();
  EXPECT_GT(Vector3::Dot(Camera(rig).forward(), toLook.Normalized()), 0.999f);
}

TEST(CameraLookScTest, BackTurnsAtOnceWhileTheCameraGlidesBackOverTwoSeconds) {
  ArmouryRig rig;
  rig.Open();
  rig.Click(*rig.closeUp.scope);
  rig.Seconds(1);
  const Vector3 closeUp = Camera(rig).position();

  rig.Click(*rig.closeUp.back);
  EXPECT_TRUE(rig.closeUp.look->rotate);
  const float yaw = StandYaw(rig);
  rig.test.Frames(1);
  EXPECT_NEAR(StandYaw(rig) - yaw, -10.0f * kFrame, 1e-4f);
  const Vector3 gliding = Camera(rig).position();
  EXPECT_GT(Vector3::Distance(gliding, closeUp), 0.0f);
  EXPECT_GT(Vector3::Distance(gliding, CameraLookSc::kOverviewPoint), 0.01f);

  rig.Seconds(2);
  EXPECT_LT(Vector3::Distance(Camera(rig).position(), CameraLookSc::kOverviewPoint), 1e-4f);
  EXPECT_LT(platform::Quaternion::Angle(Camera(rig).rotation(), platform::Quaternion::Identity()),
            0.01f);
}

// The way back must not pull against a close-up tapped before it ends.
TEST(CameraLookScTest, APartButtonDuringTheWayBackGoesToThePart) {
  ArmouryRig rig;
  rig.Open();
  rig.Click(*rig.closeUp.mag);
  rig.Seconds(1);
  rig.Click(*rig.closeUp.back);
  rig.Click(*rig.closeUp.body);
  const Vector3 body = rig.Object("BodyPlace").transform().position();
  const float atTap = Vector3::Distance(Camera(rig).position(), body);
  // The glide alone leaves (1 - 2/60)^60, about an eighth, of the way after 1 s.
  rig.Seconds(1);
  EXPECT_LT(Vector3::Distance(Camera(rig).position(), body), 0.2f * atTap);
  rig.Seconds(5);
  EXPECT_LT(Vector3::Distance(Camera(rig).position(), body), 1e-3f);
}

}  // namespace
