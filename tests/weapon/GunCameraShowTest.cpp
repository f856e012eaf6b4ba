#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "RifleRig.h"
#include "bulletcam/AS_Bullet.h"
#include "bulletcam/follow.h"
#include "platform/base/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "scenes/BulletCamPart.h"
#include "scenes/FigurePart.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"

namespace {

using bulletcam::follow;
using platform::GameObject;
using platform::Vector3;
using testing_support::TestEngine;
using weapon::Gun;
using weapon_test::RifleRig;

// Far enough that the show's steps are over before the bullet's probes close in.
constexpr float kTargetDistance = 150.0f;

// The test scene of a followed shot: a rifle looking down +z at a figure's
// head, the bullet camera around it, and walls a case may put in the way.
struct ShowScene {
  explicit ShowScene(TestEngine& test, const scenes::BulletCamSettings& settings = {})
      : rig(test, {}, RifleRig::kWithTimeManager),
        cam(scenes::BuildBulletCamPart(test->activeScene(), rig, settings)),
        figure(scenes::BuildFigurePart(test->activeScene(), "Figure",
                                       {0.0f, -scenes::FigurePart::kHeadHeight, kTargetDistance})) {
    rig.look->SetEnabled(false);  // the kick would lift the aim off the head
    rig.RunUntilReady();
  }

  GameObject& Wall(float distance, float height = 0.0f) {
    GameObject& wall = rig.test->CreateObject("Wall");
    wall.transform().SetPosition({0.0f, height, distance});
    wall.AddComponent<platform::BoxCollider>().SetSize({4.0f, 4.0f, 0.5f});
    return wall;
  }

  bulletcam::AS_Bullet* Flight() const {
    return rig.gun->bullet ? rig.gun->bullet->GetComponent<bulletcam::AS_Bullet>() : nullptr;
  }
  bool Flying() const { return Flight() && Flight()->enabled(); }

  /// A followed shot: the aim mark is green, the view goes dark.
  void FollowedShot() {
    ASSERT_EQ(rig.aimMark->color, platform::Color::Green()) << "the aim rests on the head";
    rig.gun->Shoot();
    ASSERT_TRUE(follow::followChk);
    ASSERT_FALSE(rig.view->enabled());
  }

  bool InScopeView() const {
    return rig.view->enabled() && rig.gunCamera->enabled() && !rig.followCam->enabled() &&
           !rig.firstGun->activeSelf() && rig.hidePart->activeSelf();
  }

  bool FollowCameraHome() const {
    const platform::Transform& camera = rig.followCam->transform();
    return camera.parent() == &rig.view->transform() &&
           Vector3::Distance(camera.position(), rig.followHome->position()) < 1e-4f;
  }

  RifleRig rig;
  scenes::BulletCamPart cam;
  scenes::FigurePart figure;
};

class GunCameraShowTest : public testing::Test {
 protected:
  TestEngine test;
};

TEST_F(GunCameraShowTest, TheBulletFliesAfterTheSeatAndTimeRunsAtAHundredthThenAFifth) {
  // Without a preset the action camera asks nothing of time: the show's requests stand.
  ShowScene show(test, {.withPreset = false, .leaveTimeToManager = true});
  constexpr double kFineFrame = 0.0005;
  show.FollowedShot();
  const float shot = show.rig.Now();
  while (!show.Flying() && show.rig.Now() < shot + 1.0f) test.Frames(1, kFineFrame);
  EXPECT_NEAR(show.rig.Now() - shot, Gun::kSeatDelay + Gun::kSeatedWait, 0.002f);
  EXPECT_NEAR(test->time().timeScale(), Gun::kFlightScale, 1e-4f);
  EXPECT_TRUE(show.cam.chase->enabled()) << "the first chase camera rides the bullet's start";

  const float released = show.rig.Now();
  const float releasedReal = test->time().realtimeSinceStartup();
  float highest = 0.0f;
  while (show.rig.firstGun->activeSelf() && test->time().realtimeSinceStartup() < 60.0f) {
    // Only the time manager's slow recovery lifts it meanwhile.
    const float allowed = Gun::kFlightScale + (test->time().realtimeSinceStartup() - releasedReal) /
                                                  Gun::kSlowMotionSeconds;
    highest = std::max(highest, test->time().timeScale() - allowed);
    test.Frames(1, 0.005);
  }
  EXPECT_LT(highest, 1e-4f) << "time held at a hundredth through the show";
  EXPECT_NEAR(show.rig.Now() - released,
              Gun::kReleasedWait + Gun::kFirstPartSeconds + 2 * Gun::kPartSwitchWait, 0.002f);
  EXPECT_NEAR(test->time().timeScale(), Gun::kAfterShowScale, 1e-3f);
  EXPECT_TRUE(show.rig.hidePart->activeSelf()) << "the rifle's own parts show again";
}

TEST_F(GunCameraShowTest, TheSecondChaseCameraTakesOverOnlyWhenTheBulletHasItsMarker) {
  for (const bool behind2 : {true, false}) {
    SCOPED_TRACE(behind2 ? "with Behind2" : "without Behind2");
    TestEngine local;
    ShowScene show(local, {.withBehind2 = behind2, .leaveTimeToManager = true});
    platform::LogCapture log;
    show.FollowedShot();
    GameObject* bullet = show.rig.gun->bullet.Get();
    show.rig.RunUntil([&] { return !show.rig.firstGun->activeSelf(); }, 60.0);
    ASSERT_EQ(show.rig.gun->bullet.Get(), bullet) << "the bullet is still in flight";
    EXPECT_FALSE(bullet->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(bullet->transform().GetChild(1)->gameObject().activeSelf(), !behind2);
    EXPECT_EQ(show.cam.chaseBehind->enabled(), behind2);
    EXPECT_FALSE(show.cam.chase->enabled());
    EXPECT_EQ(log.Contains("FOundssss"), behind2);
  }
}

TEST_F(GunCameraShowTest, AWallMetInFlightDetachesTheCameraAndTheScopeViewReturnsThatFrame) {
  // Without the second marker no chase camera steers the follow camera once the show is over.
  ShowScene show(test, {.withBehind2 = false});
  show.FollowedShot();
  show.rig.RunUntil([&] { return !show.rig.firstGun->activeSelf(); }, 60.0);
  GameObject& flying = *show.rig.gun->bullet;
  ASSERT_TRUE(flying.GetComponent<bulletcam::bulletRayHit>()->firstDetecte);
  ASSERT_TRUE(follow::followChk);
  ASSERT_EQ(show.rig.followCam->transform().parent(), &flying.transform())
      << "the follow camera rides the bullet";

  show.Wall(flying.transform().position().z + 30.0f);
  int frames = 0;
  while (follow::followChk && frames < 10) {
    test.Frames(1);
    ++frames;
  }
  ASSERT_FALSE(follow::followChk) << "the running probe met the wall";
  EXPECT_EQ(show.rig.followCam->transform().parent(), nullptr);
  EXPECT_TRUE(show.rig.view->enabled()) << "the scope view is back at the end of that frame";
  EXPECT_FALSE(show.rig.followCam->enabled());
  const Vector3 left = show.rig.followCam->transform().position();
  test.Frames(5);
  EXPECT_EQ(show.rig.followCam->transform().position(), left) << "it stays where it was";
}

TEST_F(GunCameraShowTest, WhenTheBulletIsGoneTheFollowCameraIsHomeAndFollowingIsOff) {
  ShowScene show(test);
  show.FollowedShot();
  show.rig.RunUntil([&] { return !show.rig.gun->bullet; }, 60.0);
  ASSERT_FALSE(show.rig.gun->bullet);
  EXPECT_TRUE(show.FollowCameraHome());
  EXPECT_FALSE(follow::followChk);
  EXPECT_FALSE(show.rig.gun->tempChk);
}

// How a followed shot ends, by what happens after the trigger.
struct Ending {
  const char* name;
  std::function<void(ShowScene&)> afterShot;
};

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

class GunCameraShowEndingTest : public testing::TestWithParam<Ending> {};

TEST_P(GunCameraShowEndingTest, EveryFollowedShotComesBackToTheScopeViewAtNormalTime) {
  TestEngine test;
  ShowScene show(test);
  show.FollowedShot();
  GetParam().afterShot(show);
  // A 3 s lifetime at the slowest time this show can hold, plus the camera's 2 s action.
  const auto back = [&] {
    return show.InScopeView() && !show.cam.actionView->enabled() &&
           test->time().timeScale() == 1.0f;
  };
  show.rig.RunUntil(back, 60.0);
  EXPECT_TRUE(show.InScopeView());
  EXPECT_FALSE(show.cam.actionView->enabled()) << "the action camera has given the view back";
  EXPECT_FLOAT_EQ(test->time().timeScale(), 1.0f);
  EXPECT_FALSE(show.rig.gun->bullet);
  test.Frames(10);
  EXPECT_TRUE(show.InScopeView()) << "and stays there";
  EXPECT_TRUE(show.FollowCameraHome());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, GunCameraShowEndingTest,
    testing::Values(
        Ending{"Hit", [](ShowScene&) {}},
        Ending{"MissIntoAWall", [](ShowScene& show) { show.Wall(kTargetDistance / 2); }},
        Ending{"MissIntoTheSky", [](ShowScene& show) { show.figure.root->SetActive(false); }},
        Ending{"BulletRemovedEarly",
               [](ShowScene& show) {
                 show.rig.test.Frames(1);
                 show.rig.test->RemoveNow(*show.rig.gun->bullet);
               }}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(GunCameraShowTest, AZoomedShotComesBackThroughTheScope) {
  ShowScene show(test);
  show.rig.slider->SetValue(1.0f);
  ASSERT_TRUE(show.rig.gun->Zooming);
  ASSERT_TRUE(show.rig.scope->gameObject().activeSelf());
  show.FollowedShot();
  EXPECT_FALSE(show.rig.scope->gameObject().activeSelf()) << "the show hides the scope";
  show.rig.RunUntil([&] { return show.InScopeView() && !show.rig.gun->bullet; }, 60.0);
  EXPECT_TRUE(show.rig.gun->Zooming);
  EXPECT_TRUE(show.rig.scope->gameObject().activeSelf());
}

TEST_F(GunCameraShowTest, OnlyTheCurrentBulletsRemovalEndsTheShow) {
  ShowScene show(test);
  show.FollowedShot();
  show.rig.RunUntil([&] { return show.Flying(); });
  GameObject& older = test->Instantiate(*show.rig.bulletTemplate, {0, 10, 0}, {});
  test->RemoveNow(older);
  EXPECT_TRUE(follow::followChk) << "an older bullet's end leaves the followed shot alone";
  EXPECT_EQ(show.rig.followCam->transform().parent(), &show.rig.gun->bullet->transform());
}

TEST_F(GunCameraShowTest, AnOlderBulletsProbesLeaveTheFollowedShotAlone) {
  ShowScene show(test);
  show.FollowedShot();
  show.rig.RunUntil([&] { return show.Flying(); });
  // A plain shot's bullet still in flight, its probes facing a wall.
  test->Instantiate(*show.rig.bulletTemplate, {0, 10, 0}, {});
  show.Wall(5.0f, 10.0f);
  test.Frames(10);
  EXPECT_TRUE(follow::followChk);
  EXPECT_EQ(show.rig.followCam->transform().parent(), &show.rig.gun->bullet->transform())
      << "still riding the followed bullet";
}

TEST_F(GunCameraShowTest, AFollowedShotDuringARunningShowStillFlies) {
  ShowScene show(test, {.leaveTimeToManager = true});
  show.rig.gun->SemiAuto = true;
  show.rig.gun->FireRate = 0.0f;
  show.FollowedShot();
  test.Frames(1);
  GameObject* first = show.rig.gun->bullet.Get();
  show.rig.gun->Shoot();
  ASSERT_NE(show.rig.gun->bullet.Get(), first) << "a second bullet left";
  const float shot = show.rig.Now();
  show.rig.RunUntil([&] { return show.Flying(); }, 60.0);
  EXPECT_TRUE(show.Flying()) << "the second bullet does not hang unflown";
  EXPECT_GE(show.rig.Now() - shot, Gun::kPlainFlightDelay);
}

TEST(GunCameraShowUnloadTest, ASceneUnloadingDuringAFollowedShotTakesTheRidingCameraWithIt) {
  platform::SceneList list;
  list.Add("Show", [](platform::Scene& scene) {
    scenes::RifleSettings settings;
    settings.addTimeManager = true;
    scenes::RiflePart rifle = scenes::BuildRiflePart(scene, settings);
    scenes::BuildBulletCamPart(scene, rifle);
    scenes::BuildFigurePart(scene, "Figure",
                            {0.0f, -scenes::FigurePart::kHeadHeight, kTargetDistance});
    rifle.look->SetEnabled(false);
  });
  list.Add("Quiet", [](platform::Scene&) {});
  TestEngine test(std::move(list));
  ASSERT_TRUE(test->LoadSceneNow(0));
  test.RealSeconds(2.0);
  Gun* gun = test->FindObjectOfType<Gun>();
  ASSERT_NE(gun, nullptr);
  gun->Shoot();
  ASSERT_TRUE(follow::followChk);
  test.RealSeconds(1.0);
  ASSERT_TRUE(gun->bullet);
  ASSERT_EQ(gun->followCam->transform().parent(), &gun->bullet->transform());

  test->LoadScene("Quiet");
  test.Frames(2);
  EXPECT_TRUE(test->activeScene().Objects().empty())
      << "nothing of the show moved into the new scene";
  EXPECT_EQ(test->Find("FollowCam"), nullptr);
}

}  // namespace
