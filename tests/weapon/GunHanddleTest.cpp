#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HolderRig.h"
#include "platform/scene/Scene.h"
#include "scenes/GunHolderPart.h"
#include "platform/base/LogCapture.h"
#include "support/HookProbe.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

namespace {

using testing_support::TestEngine;
using weapon::Gun;
using weapon::GunHanddle;
using weapon_test::HolderRig;

class GunHanddleTest : public testing::Test {
 protected:
  GunHanddleTest() : rig(test) {}

  std::vector<bool> Active() const {
    std::vector<bool> active;
    for (const Gun* rifle : rig.rifles) active.push_back(rifle->gameObject().activeSelf());
    return active;
  }

  std::vector<std::string> journal;  // outlives the engine, whose shutdown probes still note
  TestEngine test;
  HolderRig rig;
  GunHanddle& holder = *rig.holder;
};

TEST_F(GunHanddleTest, AtStartItFindsItsRiflesGivesThemTheViewAndSelectsTheFirst) {
  ASSERT_EQ(holder.Guns.size(), 3u);
  for (const Gun* rifle : rig.rifles) {
    EXPECT_EQ(rifle->NormalCamera.Get(), rig.view);
    EXPECT_EQ(rifle->fovTemp, 50.0f);
  }
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(holder.CurrentGun.Get(), rig.rifles[0]);
  EXPECT_TRUE(rig.rifles[0]->Active);
  EXPECT_FALSE(rig.rifles[1]->Active);
  EXPECT_EQ(rig.slider->maxValue(), 2.0f);
}

TEST_F(GunHanddleTest, SwitchingPutsEveryRifleAwayBeforeTheChosenOneComesOut) {
  for (int i = 0; i < HolderRig::kRifles; ++i) {
    rig.RifleObject(i).AddComponent<testing_support::HookProbe>(journal,
                                                                "rifle" + std::to_string(i));
  }
  journal.clear();
  rig.rifles[0]->Zooming = true;
  rig.rifles[0]->IndexZoom = 2;
  holder.SwitchGun(2);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"rifle0:OnDisable", "rifle2:Awake", "rifle2:OnEnable"}));
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(rig.rifles[0]->Zooming);
  EXPECT_EQ(rig.rifles[0]->IndexZoom, 0);
  EXPECT_EQ(holder.GunIndex, 2);
  EXPECT_EQ(rig.slider->maxValue(), 3.0f);
  // Out of sight, to rise into place.
  const Gun& chosen = *rig.rifles[2];
  EXPECT_EQ(chosen.transform().localPosition(), chosen.positionTemp - platform::Vector3::Up());
  EXPECT_EQ(rig.view->fieldOfView(), 50.0f);
}

TEST_F(GunHanddleTest, TheNextRifleWrapsAfterTheLast) {
  for (const int expected : {1, 2, 0}) {
    holder.SwitchGun();
    EXPECT_EQ(holder.GunIndex, expected);
    EXPECT_EQ(holder.CurrentGun.Get(), rig.rifles[expected]);
  }
}

TEST_F(GunHanddleTest, AnIndexOutsideTheListLeavesEveryRifleAwayAndKeepsTheLastOnesZoomRange) {
  holder.SwitchGun(1);
  for (const int index : {3, -1}) {
    platform::LogCapture log;
    holder.SwitchGun(index);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false})) << index;
    EXPECT_EQ(holder.GunIndex, 1);
    EXPECT_EQ(holder.CurrentGun.Get(), rig.rifles[1]);
    EXPECT_EQ(rig.slider->maxValue(), 1.0f);
    EXPECT_TRUE(log.Contains("Guns has no entry " + std::to_string(index)));
  }
}

TEST_F(GunHanddleTest, NothingSwitchesWhileTheViewCameraIsOff) {
  rig.view->SetEnabled(false);
  holder.SwitchGun(1);
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(holder.GunIndex, 0);
}

TEST_F(GunHanddleTest, TheHolderForwardsToTheRifleInHand) {
  Gun& rifle = *rig.rifles[0];
  holder.Zoom();
  EXPECT_TRUE(rifle.Zooming);
  holder.Zoom();
  EXPECT_FALSE(rifle.Zooming);
  holder.ZoomToggle();
  EXPECT_EQ(rifle.IndexZoom, 1);
  holder.ZoomAdjust(1);
  EXPECT_EQ(rifle.IndexZoom, 2);
  holder.ZoomAdjust(-1);
  EXPECT_EQ(rifle.IndexZoom, 1);
  holder.OffsetAdjust({-1.0f, 2.0f});
  EXPECT_EQ(rifle.Offset, platform::Vector2(-1.0f, 2.0f));
  holder.HoldBreath(0);
  EXPECT_EQ(rig.look->breathTarget, 0.0f);
  holder.Reload();
  EXPECT_EQ(rifle.gunState, Gun::ReloadRequested);
  EXPECT_EQ(rig.rifles[1]->gunState, Gun::Ready);
}

// A rifle posed by the scene under the holder, active or not when the holder
// puts every rifle away on its first frame: either way the scene's pose is its rest.
TEST(GunHanddleRestPoseTest, ARifleRestsWhereTheSceneSetItWhateverTheActivationOrder) {
  const platform::Vector3 rest{0.2f, -0.3f, 0.5f};
  const platform::Vector3 turn{0.0f, 10.0f, 0.0f};
  for (const bool startsActive : {true, false}) {
    SCOPED_TRACE(startsActive ? "starts active" : "starts inactive");
    TestEngine test;
    scenes::GunHolderPart part = scenes::BuildGunHolderPart(test->activeScene(), {{20.0f}});
    platform::GameObject& rifle =
        test->activeScene().CreateObject("Posed", &part.holder->transform());
    rifle.SetActive(startsActive);
    rifle.transform().SetLocalPosition(rest);
    rifle.transform().SetLocalEulerAngles(turn);
    Gun& gun = rifle.AddComponent<Gun>();
    test.Frames(1);
    ASSERT_EQ(part.holder->Guns.size(), 2u);
    part.holder->SwitchGun(1);
    ASSERT_TRUE(rifle.activeInHierarchy());
    EXPECT_NEAR((gun.positionTemp - rest).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((gun.rotationTemp.EulerAngles() - turn).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((rifle.transform().localPosition() - (rest - platform::Vector3::Up())).Magnitude(),
                0.0f, 1e-5f);
  }
}

TEST(GunHanddleEmptyTest, WithoutRiflesEveryCallDoesNothing) {
  TestEngine test;
  auto& camera = test->activeScene().CreateObject("View").AddComponent<platform::Camera>();
  auto& holder = test->activeScene().CreateObject("Holder").AddComponent<GunHanddle>();
  holder.FPScamera = camera;
  test.Frames(1);
  holder.Shoot();
  holder.Zoom();
  holder.ZoomToggle();
  holder.ZoomAdjust(1);
  holder.OffsetAdjust({1.0f, 1.0f});
  holder.Reload();
  holder.HoldBreath(0);
  holder.SwitchGun();
  EXPECT_TRUE(holder.Guns.empty());
  EXPECT_FALSE(holder.CurrentGun);
}

}  // namespace
