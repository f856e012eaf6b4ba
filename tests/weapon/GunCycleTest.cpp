#include <gtest/gtest.h>

#include <string>

#include "RifleRig.h"
#include "bulletcam/AS_Bullet.h"
#include "platform/base/LogCapture.h"
#include "platform/engine/Engine.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"

namespace {

using testing_support::TestEngine;
using weapon::Gun;
using weapon_test::RifleRig;

// The rifle reads a clip's time, and leaves the cooldown, a frame after the fact.
constexpr float kFrameSlack = 2.5f / 60.0f;

class GunCycleTest : public testing::Test {
 protected:
  GunCycleTest() : rig(test) {}

  // Past the fire rate counted from time 0, with the first-frame hooks run.
  void SetUp() override { test.RealSeconds(0.5); }

  TestEngine test;
  RifleRig rig;
  Gun& gun = *rig.gun;
};

TEST_F(GunCycleTest, OneShotThenCooldownThenBoltEjectsOneShellAndChambers) {
  gun.Shoot();
  const float shot = rig.Now();
  ASSERT_EQ(rig.Count("Bullet"), 1);
  EXPECT_EQ(gun.gunState, Gun::Cooldown);
  EXPECT_EQ(gun.AmmoIn, 0);

  test.RealSeconds(0.1);
  gun.Shoot();  // within the fire rate
  test.RealSeconds(0.4);
  gun.Shoot();  // past the fire rate, still cooling down
  EXPECT_EQ(rig.Count("Bullet"), 1);

  const float boltStart = rig.RunUntil([&] { return gun.gunState == Gun::Bolting; });
  EXPECT_NEAR(boltStart - shot, gun.CooldownTime, kFrameSlack);
  EXPECT_EQ(gun.Clip, 29);
  EXPECT_EQ(rig.Count("Shell"), 0);

  const float ejected = rig.RunUntil([&] { return rig.Count("Shell") > 0; });
  EXPECT_NEAR(ejected - boltStart, gun.BoltTime * RifleRig::kBoltSeconds, kFrameSlack);
  gun.Shoot();  // during the bolt action
  EXPECT_EQ(rig.Count("Bullet"), 1);

  const float ready = rig.RunUntil([&] { return gun.gunState == Gun::Ready; });
  EXPECT_NEAR(ready - boltStart, Gun::kBoltDone * RifleRig::kBoltSeconds, kFrameSlack);
  EXPECT_EQ(gun.AmmoIn, 1);
  EXPECT_EQ(gun.Clip, 29);
  EXPECT_EQ(rig.Count("Shell"), 1);
  gun.Shoot();
  EXPECT_EQ(rig.Count("Bullet"), 2);
}

// A clip that rewound at its end would read 0 on the frame that passes the end,
// and the bolt or the reload would never finish.
TEST_F(GunCycleTest, LongFramesStillFinishTheBoltAndTheReload) {
  constexpr double kLongFrame = 0.5;
  gun.Shoot();
  rig.RunUntil([&] { return gun.gunState == Gun::Bolting; });
  test.Frames(8, kLongFrame);
  EXPECT_EQ(gun.gunState, Gun::Ready);
  EXPECT_EQ(gun.AmmoIn, 1);
  EXPECT_EQ(rig.Count("Shell"), 1);

  gun.Clip = 0;
  gun.AmmoIn = 0;
  gun.gunState = Gun::ReloadRequested;
  test.Frames(1);
  ASSERT_EQ(gun.gunState, Gun::Reloading);
  test.Frames(12, kLongFrame);
  EXPECT_NE(gun.gunState, Gun::Reloading);
  EXPECT_GT(gun.Clip, 0);
}

TEST_F(GunCycleTest, AFullRifleFiresClipSizePlusOneShotsBeforeItReloads) {
  // Every launched bullet stays countable through the four bolt cycles.
  rig.bulletTemplate->GetComponent<bulletcam::AS_Bullet>()->LifeTime = 60;
  gun.ClipSize = 3;
  gun.Clip = 3;
  int shots = 0;
  while (shots < 10) {
    rig.RunUntilReady();
    gun.Shoot();
    ++shots;
    if (gun.gunState == Gun::ReloadRequested) break;
  }
  EXPECT_EQ(shots, 4);
  EXPECT_EQ(rig.Count("Bullet"), 4);
  rig.RunUntil([&] { return gun.gunState == Gun::Reloading; });
  rig.RunUntil([&] { return gun.gunState != Gun::Reloading; });
  EXPECT_EQ(gun.Clip, 3);
}

struct RefillCase {
  bool infinityAmmo;
  int ammoPack;
  int clipAfter;
  int ammoPackAfter;
};

class GunRefillTest : public GunCycleTest, public testing::WithParamInterface<RefillCase> {};

TEST_P(GunRefillTest, AReloadGivesUpTheMagazineAndRefillsItFromTheReserve) {
  const RefillCase& c = GetParam();
  gun.InfinityAmmo = c.infinityAmmo;
  gun.AmmoPack = c.ammoPack;
  gun.Reload();
  EXPECT_EQ(gun.gunState, Gun::ReloadRequested);
  EXPECT_EQ(gun.AmmoIn, 0);
  EXPECT_EQ(gun.Clip, 0);
  test.Frames(1);
  EXPECT_EQ(gun.gunState, Gun::Reloading);
  const float started = rig.Now();
  const float done = rig.RunUntil([&] { return gun.gunState != Gun::Reloading; });
  EXPECT_NEAR(done - started, Gun::kReloadDone * RifleRig::kReloadSeconds, kFrameSlack);
  EXPECT_EQ(gun.Clip, c.clipAfter);
  EXPECT_EQ(gun.AmmoPack, c.ammoPackAfter);
}

INSTANTIATE_TEST_SUITE_P(Reserves, GunRefillTest,
                         testing::Values(RefillCase{true, 20, 30, 20}, RefillCase{false, 20, 20, 0},
                                         RefillCase{false, 90, 30, 60},
                                         RefillCase{false, 30, 30, 0}));

struct SemiAutoCase {
  const char* what;
  const char* reloadPose;
  bool infinityAmmo;
  int ammoPack;
  bool refilled;  // the reload can fill the magazine again
};

class GunSemiAutoTest : public GunCycleTest, public testing::WithParamInterface<SemiAutoCase> {};

// One cartridge chambered and one in the magazine, the trigger pulled on every
// frame for 6 s: a reload that cannot refill leaves the rifle dry after two shots.
TEST_P(GunSemiAutoTest, ASemiAutomaticRifleRunsDryUnlessTheReloadRefillsIt) {
  const SemiAutoCase& c = GetParam();
  gun.SemiAuto = true;
  gun.ReloadPose = c.reloadPose;
  gun.InfinityAmmo = c.infinityAmmo;
  gun.AmmoPack = c.ammoPack;
  gun.Clip = 1;
  int shots = 0;
  for (int frame = 0; frame < 360; ++frame) {
    const float lastShot = gun.timefire;
    gun.Shoot();
    if (gun.timefire != lastShot) ++shots;
    test.Frames(1);
  }
  if (c.refilled) {
    EXPECT_GT(shots, 2);
  } else {
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(gun.AmmoIn, 0);
    EXPECT_EQ(gun.Clip, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reloads, GunSemiAutoTest,
    testing::Values(SemiAutoCase{"NoReloadClip", "NoReloadClip", true, 90, false},
                    SemiAutoCase{"EmptyReserve", "Reload", false, 0, false},
                    SemiAutoCase{"ReserveLeft", "Reload", false, 90, true}),
    [](const testing::TestParamInfo<SemiAutoCase>& info) { return std::string(info.param.what); });

TEST_F(GunCycleTest, WithAnEmptyReserveAReloadGoesStraightBackToReady) {
  gun.InfinityAmmo = false;
  gun.AmmoPack = 0;
  gun.Reload();
  test.Frames(1);
  EXPECT_EQ(gun.gunState, Gun::Ready);
  EXPECT_FALSE(rig.animation->IsPlaying("Reload"));
}

TEST_F(GunCycleTest, ReloadDuringCooldownOrBoltChangesNothing) {
  gun.Shoot();
  for (const int state : {Gun::Cooldown, Gun::Bolting}) {
    rig.RunUntil([&] { return gun.gunState == state; });
    const int clip = gun.Clip;
    const int ammoIn = gun.AmmoIn;
    gun.Reload();
    EXPECT_EQ(gun.gunState, state);
    EXPECT_EQ(gun.Clip, clip);
    EXPECT_EQ(gun.AmmoIn, ammoIn);
  }
}

TEST_F(GunCycleTest, APullOnAnEmptyRifleAsksForAReloadWithoutFiring) {
  gun.AmmoIn = 0;
  gun.Clip = 0;
  const float lastShot = gun.timefire;
  gun.Shoot();
  EXPECT_EQ(gun.gunState, Gun::ReloadRequested);
  EXPECT_EQ(rig.Count("Bullet"), 0);
  EXPECT_EQ(gun.timefire, lastShot);
}

TEST_F(GunCycleTest, WithoutAReloadClipAnEmptyRifleKeepsFallingBackToReady) {
  gun.ReloadPose = "NoReloadClip";
  gun.AmmoIn = 0;
  gun.Clip = 0;
  for (int frame = 0; frame < 4; ++frame) {
    test.Frames(1);
    EXPECT_NE(gun.gunState, Gun::Reloading);
    gun.Shoot();
  }
  EXPECT_EQ(rig.Count("Bullet"), 0);
}

TEST_F(GunCycleTest, WithoutABoltClipTheBoltChambersAtOnce) {
  gun.BoltPose = "NoBoltClip";
  platform::LogCapture log;
  gun.Shoot();
  rig.RunUntil([&] { return gun.gunState == Gun::Bolting; });
  test.Frames(1);
  EXPECT_EQ(gun.gunState, Gun::Ready);
  EXPECT_EQ(gun.AmmoIn, 1);
  EXPECT_TRUE(log.Contains("has no clip 'NoBoltClip'"));
}

TEST(GunStartTest, ARifleStoredWithSeveralCartridgesChambersOne) {
  TestEngine test;
  RifleRig rig(test);
  rig.gun->AmmoIn = 3;
  test.Frames(1);
  EXPECT_EQ(rig.gun->AmmoIn, 1);
  EXPECT_EQ(Gun::instance.Get(), rig.gun);
  EXPECT_EQ(rig.gun->FPSmotor.Get(), rig.look);
  EXPECT_EQ(rig.gun->audiosource.Get(), rig.audio);
}

struct PitchCase {
  float timeScale;
  float pitch;
};

class GunPitchTest : public testing::TestWithParam<PitchCase> {};

TEST_P(GunPitchTest, TheRifleSoundsFollowTheTimeScaleButNotBelowAHalf) {
  TestEngine test;
  RifleRig rig(test);
  test.Frames(1);
  test->time().SetTimeScale(GetParam().timeScale);
  test.Frames(1);
  EXPECT_FLOAT_EQ(rig.audio->pitch(), GetParam().pitch);
}

INSTANTIATE_TEST_SUITE_P(Scales, GunPitchTest,
                         testing::Values(PitchCase{0.2f, 0.5f}, PitchCase{0.7f, 0.7f},
                                         PitchCase{1.0f, 1.0f}));

}  // namespace
