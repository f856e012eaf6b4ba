#include <gtest/gtest.h>

#include <algorithm>

#include "RifleRig.h"
#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;
using testing_support::TestEngine;
using weapon_test::RifleRig;

class GunSwayTest : public testing::Test {
 protected:
  GunSwayTest() : rig(test), rest(rig.gun->positionTemp) {}

  // The lowest and highest local height of the rifle over that many seconds.
  std::pair<float, float> HeightRange(double seconds, Vector3 playerVelocity) {
    float low = 1e9f;
    float high = -1e9f;
    for (double t = 0; t < seconds; t += test.kFrame) {
      rig.player->transform().SetPosition(rig.player->transform().position() +
                                          playerVelocity * static_cast<float>(test.kFrame));
      test.Frames(1);
      low = std::min(low, rig.rifle->transform().localPosition().y);
      high = std::max(high, rig.rifle->transform().localPosition().y);
    }
    return {low, high};
  }

  TestEngine test;
  RifleRig rig;
  Vector3 rest;
};

TEST_F(GunSwayTest, ANewRifleRisesFromBelowToALiftAboveItsRest) {
  EXPECT_EQ(rig.rifle->transform().localPosition(), rest - Vector3::Up());
  test.RealSeconds(5.0);
  EXPECT_TRUE(
      ApproxEqual(rig.rifle->transform().localPosition(), rest + Vector3(0, 0.015f, 0), 1e-3f));
  const auto [low, high] = HeightRange(1.0, Vector3::Zero());
  EXPECT_LT(high - low, 1e-4f);
}

TEST_F(GunSwayTest, AMovingPlayerMakesTheRifleBob) {
  test.RealSeconds(5.0);
  const auto [low, high] = HeightRange(2.0, {10.0f, 0.0f, 0.0f});
  EXPECT_GT(high - low, 0.01f);
}

TEST_F(GunSwayTest, TheRifleLeansIntoAStrafe) {
  test->input().SetAxis("Horizontal", 1.0f);
  test.RealSeconds(5.0);
  EXPECT_NEAR(rig.rifle->transform().localEulerAngles().z, 7.0f, 0.05f);
}

}  // namespace
