#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "RifleRig.h"
#include "bulletcam/AS_Bullet.h"
#include "bulletcam/follow.h"
#include "platform/base/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"

namespace {

using platform::ComponentOperations;
using platform::GameObject;
using platform::Vector3;
using testing_support::TestEngine;
using weapon::Gun;
using weapon_test::RifleRig;

// A rifle whose camera sequence only counts its starts.
class SequenceCountingGun : public platform::Cloneable<SequenceCountingGun, Gun> {
 public:
  const ComponentOperations& Operations() const override {
    static const ComponentOperations table{
        {ComponentOperations::Op("GunParts", &SequenceCountingGun::CountSequence)},
        &Gun::Operations()};
    return table;
  }
  platform::Routine CountSequence() {
    ++sequences;
    co_return;
  }
  int sequences = 0;
};

class GunShotTest : public testing::Test {
 protected:
  GunShotTest()
      : rig(test, [this](GameObject& rifle) -> Gun& {
          counting = &rifle.AddComponent<SequenceCountingGun>();
          return *counting;
        }) {}

  void SetUp() override {
    rig.view->transform().SetLocalEulerAngles({-8.0f, 35.0f, 0.0f});
    rig.look->SetEnabled(false);  // keeps the view where the test put it
    test.RealSeconds(0.5);
  }

  std::vector<GameObject*> Bullets() {
    std::vector<GameObject*> found;
    for (GameObject* object : test.engine().activeScene().Objects()) {
      if (!object->isTemplate() && object->name() == "Bullet") found.push_back(object);
    }
    return found;
  }
  static bool Flying(const GameObject& bullet) {
    return bullet.GetComponent<bulletcam::AS_Bullet>()->enabled();
  }

  TestEngine test;
  SequenceCountingGun* counting = nullptr;
  RifleRig rig;
  Gun& gun = *rig.gun;
};

TEST_F(GunShotTest, WithoutSpreadTheBulletFliesAlongTheViewTurnedOnlyByTheOffset) {
  for (const platform::Vector2 offset : {platform::Vector2(0, 0), platform::Vector2(20, -30)}) {
    gun.Offset = offset;
    rig.RunUntilReady();
    gun.Shoot();
    const Vector3 view = rig.view->transform().forward();
    const Vector3 expected = (view + Vector3(offset.x, offset.y, 0.0f) * 0.001f).Normalized();
    const GameObject& bullet = *gun.bullet;
    EXPECT_TRUE(ApproxEqual(bullet.transform().forward(), expected, 1e-6f)) << offset;
    EXPECT_EQ(bullet.transform().position(), rig.view->transform().position());
  }
}

TEST_F(GunShotTest, SpreadDrawsFromMinusSpreadUpToButNotIncludingSpread) {
  gun.Spread = 1;
  gun.BulletNum = 60;
  gun.Shoot();
  ASSERT_EQ(Bullets().size(), 60u);
  const Vector3 view = rig.view->transform().forward();
  std::array<std::array<int, 2>, 3> seen{};  // per component: draws of -1 and of 0
  for (const GameObject* bullet : Bullets()) {
    // The nearest of the 27 turns that draws from -1, 0 and 1 could give.
    float nearest = std::numeric_limits<float>::max();
    std::array<int, 3> draw{};
    for (int i = 0; i < 27; ++i) {
      const std::array<int, 3> r{i % 3 - 1, i / 3 % 3 - 1, i / 9 - 1};
      const Vector3 turned = (view + Vector3(r[0], r[1], r[2]) * 0.001f).Normalized();
      const float distance = (turned - bullet->transform().forward()).Magnitude();
      if (distance < nearest) {
        nearest = distance;
        draw = r;
      }
    }
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_LE(draw[axis], 0) << "axis " << axis;
      ++seen[axis][draw[axis] + 1];
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GT(seen[axis][0], 0) << "no -1 on axis " << axis;
    EXPECT_GT(seen[axis][1], 0) << "no 0 on axis " << axis;
  }
}

TEST_F(GunShotTest, SeveralBulletsLeaveFromOnePointAndTheLastIsKept) {
  gun.BulletNum = 3;
  gun.Shoot();
  const std::vector<GameObject*> bullets = Bullets();
  ASSERT_EQ(bullets.size(), 3u);
  for (const GameObject* bullet : bullets) {
    EXPECT_EQ(bullet->transform().position(), rig.view->transform().position());
  }
  EXPECT_EQ(gun.bullet.Get(), bullets.back());
  EXPECT_EQ(gun.AmmoIn, 0);
}

TEST_F(GunShotTest, APlainShotsBulletsStartFlyingATenthOfAGameSecondLater) {
  gun.BulletNum = 3;
  test->time().SetTimeScale(0.5f);
  gun.Shoot();
  EXPECT_FALSE(bulletcam::follow::followChk);
  test.RealSeconds(0.18);  // 0.09 s of game time
  for (const GameObject* bullet : Bullets()) EXPECT_FALSE(Flying(*bullet));
  test.RealSeconds(0.04);
  for (const GameObject* bullet : Bullets()) EXPECT_TRUE(Flying(*bullet));
  EXPECT_TRUE(rig.view->enabled());
  EXPECT_FALSE(rig.followCam->enabled());
  EXPECT_EQ(counting->sequences, 0);
}

TEST_F(GunShotTest, AShotOnTheGreenMarkHandsTheViewToTheFollowCamera) {
  rig.aimMark->color = platform::Color(0.0f, 1.0f, 0.0f, 1.0f);
  gun.Shoot();
  EXPECT_TRUE(bulletcam::follow::followChk);
  EXPECT_FALSE(rig.view->enabled());
  EXPECT_FALSE(rig.gunCamera->enabled());
  EXPECT_TRUE(rig.followCam->enabled());
  EXPECT_LT(platform::Quaternion::Angle(rig.followCam->transform().rotation(),
                                        rig.followHome->rotation()),
            1e-3f);
  EXPECT_TRUE(rig.firstGun->activeSelf());
  EXPECT_FALSE(rig.hidePart->activeSelf());
  EXPECT_FALSE(rig.scope->gameObject().activeSelf());
  EXPECT_EQ(counting->sequences, 1);
  test.RealSeconds(0.2);
  EXPECT_FALSE(Flying(*gun.bullet));  // the camera sequence starts its flight
}

TEST_F(GunShotTest, AFollowedShotWhileTheViewIsOffStartsNoSecondSequence) {
  rig.aimMark->color = platform::Color::Green();
  gun.BulletNum = 2;
  gun.Shoot();
  EXPECT_EQ(Bullets().size(), 2u);
  EXPECT_EQ(counting->sequences, 1);
}

TEST_F(GunShotTest, AMarkOfAnyOtherGreenIsAPlainShot) {
  rig.aimMark->color = platform::Color(0.0f, 1.0f, 0.0f, 0.5f);
  gun.Shoot();
  EXPECT_FALSE(bulletcam::follow::followChk);
  EXPECT_TRUE(rig.view->enabled());
}

TEST_F(GunShotTest, AShotKicksTheViewAndUsesTheCartridgeEvenWithoutABulletTemplate) {
  gun.Bullets = nullptr;
  gun.Shoot();
  EXPECT_EQ(rig.look->kick, gun.KickPower);
  EXPECT_EQ(gun.AmmoIn, 0);
  EXPECT_EQ(gun.gunState, Gun::Cooldown);
  EXPECT_TRUE(Bullets().empty());
  EXPECT_TRUE(rig.animation->IsPlaying("Shoot"));
}

TEST_F(GunShotTest, ASemiAutomaticRifleEjectsAndChambersAtOnce) {
  gun.SemiAuto = true;
  gun.Shoot();
  EXPECT_EQ(gun.gunState, Gun::Ready);
  EXPECT_EQ(gun.AmmoIn, 1);
  EXPECT_EQ(gun.Clip, 29);
  EXPECT_EQ(rig.Count("Shell"), 1);
  gun.Clip = 0;
  rig.RunUntilReady();
  gun.Shoot();
  EXPECT_EQ(gun.gunState, Gun::ReloadRequested);
  EXPECT_EQ(gun.AmmoIn, 0);
}

TEST(GunSequenceTest, TheRealRifleHasItsCameraSequence) {
  TestEngine test;
  RifleRig rig(test);
  test.RealSeconds(0.5);
  rig.aimMark->color = platform::Color::Green();
  platform::LogCapture log;
  rig.gun->Shoot();
  EXPECT_FALSE(log.Contains("not started"));
}

}  // namespace
