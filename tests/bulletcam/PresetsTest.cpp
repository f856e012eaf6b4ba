/*
 * Checks what the BulletFollower and follow presets do to the action camera at each moment of a
 * shot: first sight, closing in, impact and the bullet's end. The bullet is kept disabled, and the
 * tests call the preset's methods directly in the order a flight would, then read the rig's
 * fields. Two layers are told apart throughout: the base step, which records the sighting or the
 * hit, and the placement, which moves the view and slows time. State on the rig, above all
 * InAction and HitTarget, links the calls, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bulletcam/AS_ActionCamera.h"
#include "bulletcam/AS_Bullet.h"
#include "bulletcam/BulletFollower.h"
#include "bulletcam/follow.h"
#include "platform/base/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "scenes/BulletCamPart.h"
#include "scenes/FigurePart.h"
#include "scenes/RiflePart.h"
#include "support/TestEngine.h"

namespace {

using bulletcam::AS_ActionCamera;
using bulletcam::AS_Bullet;
using bulletcam::BulletFollower;
using platform::GameObject;
using platform::Vector3;
using testing_support::TestEngine;

// For positions worked out through directions; values that a preset simply assigns are compared
// exactly.
constexpr float kPresetEpsilon = 1e-4f;

// A resting bullet made before the rig, so that no preset films its launch.
AS_Bullet& RestingBullet(platform::Scene& scene) {
  auto& bullet = scene.CreateObject("Bullet").AddComponent<AS_Bullet>();
  // Keeps it at the origin and silent, so the presets hear just what a test tells them.
  bullet.SetEnabled(false);
  return bullet;
}

// The game's bullet camera around a rifle, a bullet at the origin flying +z
// and a figure ahead of it.
struct PresetScene {
  // The order of the members is the order of construction: the engine first, then the bullet, then
  // the rifle that the camera part is built on. Moving the bullet below the part would put the rig
  // before it.
  TestEngine test;
  AS_Bullet& bullet;
  scenes::RiflePart rifle;
  scenes::BulletCamPart part;
  scenes::FigurePart figure;
  AS_ActionCamera& rig;
  BulletFollower& follower;
  const Vector3 point{0.0f, 1.65f, 20.0f};

  PresetScene()
      : bullet(RestingBullet(test->activeScene())),
        rifle(scenes::BuildRiflePart(test->activeScene())),
        part(scenes::BuildBulletCamPart(test->activeScene(), rifle)),
        figure(scenes::BuildFigurePart(test->activeScene(), "Figure", {0.0f, 0.0f, 20.0f})),
        rig(*part.actionCamera),
        follower(*part.follower) {
    // Lets the components go through their first frame, in which a preset looks for its action
    // camera; the calls in the tests rely on it having been found.
    test.Frames(1);
  }
  bulletcam::AS_BulletHiter& receiver() { return *figure.headReceiver; }
};

// What a preset's placement changes on the rig; the base step changes none of it.
struct Placement {
  bool follow;
  GameObject* lookAt;
  bool inAction;
  float timeScaleTarget;
  float lengthMult;
  Vector3 cameraOffset;
  Vector3 cameraPosition;
  float timeTemp;

  explicit Placement(const AS_ActionCamera& rig)
      : follow(rig.Follow),
        lookAt(rig.ObjectLookAt.Get()),
        inAction(rig.InAction),
        timeScaleTarget(rig.timeScaleTarget),
        lengthMult(rig.LengthMult),
        cameraOffset(rig.CameraOffset),
        cameraPosition(rig.cameraPosition),
        timeTemp(rig.timeTemp) {}
  // Compares member by member and exactly, floats too: a call that leaves the placement alone must
  // not change a single bit of it.
  friend bool operator==(const Placement&, const Placement&) = default;
};

TEST(BulletFollowerTest, FirstSightFollowsTheBulletFromItsSideAndBehind) {
  PresetScene scene;
  scene.follower.ZoomMulti = 2.0f;
  // Called on an idle rig, which is what allows it to take the view. With a ZoomMulti of 2 the
  // camera goes two units to the side of the bullet and two behind it, at (2, 0, -2).
  scene.follower.FirstDetected(scene.bullet, scene.receiver(), scene.point);

  AS_ActionCamera& rig = scene.rig;
  EXPECT_TRUE(rig.InAction);
  EXPECT_TRUE(rig.Follow);
  EXPECT_EQ(rig.ObjectLookAt.Get(), &scene.bullet.gameObject());
  EXPECT_EQ(rig.timeScaleTarget, 0.015f);
  EXPECT_EQ(rig.SlowTimeDuration, 10.0f);
  EXPECT_EQ(rig.TimeDuration, 2.0f);
  EXPECT_EQ(rig.LengthMult, 0.2f);
  EXPECT_EQ(rig.CameraOffset, Vector3(1.0f, 0.0f, 0.0f));
  const Vector3 shot{2.0f, 0.0f, -2.0f};
  EXPECT_TRUE(ApproxEqual(rig.cameraPosition, shot, kPresetEpsilon)) << rig.cameraPosition;
  EXPECT_TRUE(ApproxEqual(rig.transform().position(), shot, kPresetEpsilon))
      << "nothing seen yet: a jump";
  EXPECT_TRUE(rig.Detected) << "the base step";
  EXPECT_EQ(rig.ObjectLookAtRoot.Get(), scene.figure.root);

  // Seen before: the closing in glides to the same spot, looking at the target.
  rig.transform().SetPosition({5.0f, 5.0f, 5.0f});
  scene.follower.TargetDetected(scene.bullet, scene.receiver(), scene.point);
  EXPECT_EQ(rig.ObjectLookAt.Get(), scene.figure.head);
  EXPECT_TRUE(ApproxEqual(rig.cameraPosition, shot, kPresetEpsilon)) << rig.cameraPosition;
  // The rig has not moved though its goal is set: the glide happens over later frames. Only a
  // first sight may jump, when there is no earlier picture to blend from.
  EXPECT_EQ(rig.transform().position(), Vector3(5.0f, 5.0f, 5.0f));
}

// A first sight is held back by a running action, closing in by an impact. In the first test
// closing in during the action did place the camera, so the two conditions are not
// interchangeable.
TEST(BulletFollowerTest, ASightDuringAnActionOrAfterTheImpactRunsOnlyTheBaseStep) {
  struct Case {
    std::string name;
    std::function<void(PresetScene&)> before;
    std::function<void(PresetScene&)> sight;
  };
  const Case cases[] = {
      {"first sight during an action",
       [](PresetScene& s) { s.follower.FirstDetected(s.bullet, s.receiver(), s.point); },
       [](PresetScene& s) { s.follower.FirstDetected(s.bullet, *s.figure.bodyReceiver, s.point); }},
      {"closing in after the impact",
       [](PresetScene& s) { s.follower.TargetHited(s.bullet, s.receiver(), s.point); },
       [](PresetScene& s) {
         s.follower.TargetDetected(s.bullet, *s.figure.bodyReceiver, s.point);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresetScene scene;
    c.before(scene);
    scene.test.Frames(1);
    // Cleared so that the base step has to set them again; left as they were, the checks below
    // would pass without it.
    scene.rig.Detected = false;
    scene.rig.ObjectLookAtRoot = nullptr;
    // Taken after the frame, since running one may itself change the rig, and right before the
    // call under test.
    const Placement before(scene.rig);
    c.sight(scene);
    EXPECT_TRUE(Placement(scene.rig) == before) << "the placement is left alone";
    EXPECT_TRUE(scene.rig.Detected);
    EXPECT_EQ(scene.rig.ObjectLookAtRoot.Get(), scene.figure.root);
  }
}

TEST(BulletFollowerTest, TheImpactSlowsTimeAtOnceForItsRealDurationAndFilmsThePointFromAfar) {
  PresetScene scene;
  AS_ActionCamera& rig = scene.rig;
  scene.follower.FirstDetected(scene.bullet, scene.receiver(), scene.point);
  const Vector3 rigAt = rig.transform().position();
  scene.follower.TargetHited(scene.bullet, scene.receiver(), scene.point);

  // The engine's own time scale is already changed, with no frame in between: the impact does not
  // wait for the gradual move towards timeScaleTarget.
  EXPECT_FLOAT_EQ(scene.test->time().timeScale(), 0.5f);
  EXPECT_TRUE(rig.InAction);
  EXPECT_TRUE(rig.Follow);
  EXPECT_FALSE(rig.ObjectLookAt);
  EXPECT_EQ(rig.lookAtPosition, scene.point);
  // Backwards from the rig's forward (+z) plus the follow shot's offset (1, 0, 0),
  // at the base distance 15 times the follow shot's factor 0.2.
  EXPECT_TRUE(ApproxEqual(rig.cameraPosition, scene.point + Vector3(3.0f, 0.0f, -3.0f), kPresetEpsilon))
      << rig.cameraPosition;
  // The goal is (3, 1.65, 17), yet the rig stays where the first sight put it and moves there over
  // the following frames.
  EXPECT_EQ(rig.transform().position(), rigAt) << "blended, not jumped";
  EXPECT_TRUE(rig.HitTarget);
  EXPECT_EQ(rig.PositionHit, scene.point);

  // Real seconds matter here, because the action slows the very clock it would otherwise be timed
  // by. The slow motion ends between 1.5 and 1.7 real seconds, before the action itself does.
  scene.test.RealSeconds(1.5);
  EXPECT_EQ(rig.timeScaleTarget, 0.5f);
  scene.test.RealSeconds(0.2);
  EXPECT_EQ(rig.timeScaleTarget, 1.0f);
  EXPECT_TRUE(rig.InAction) << "the action runs its own 2 s";
}

TEST(BulletFollowerTest, ABulletEndedWithoutAHitEndsTheActionAtOnce) {
  for (bool hit : {false, true}) {
    SCOPED_TRACE(hit ? "after a hit" : "without a hit");
    PresetScene scene;
    scene.follower.FirstDetected(scene.bullet, scene.receiver(), scene.point);
    if (hit) scene.follower.TargetHited(scene.bullet, scene.receiver(), scene.point);
    // Read before the end of the bullet, so the case with a hit checks that the slow motion is
    // left as the impact set it.
    const float target = scene.rig.timeScaleTarget;
    scene.follower.OnBulletDestroy();
    EXPECT_EQ(scene.rig.InAction, hit);
    EXPECT_EQ(scene.rig.cameraTemp, hit) << "the view is given back without a hit";
    EXPECT_EQ(scene.rig.timeScaleTarget, hit ? target : 1.0f);
  }
}

// The preset looks for its camera in its first frame and finds none. The rig made afterwards is
// there as a witness: it must show no trace of the four calls, and reaching the end shows that
// they tolerate the empty reference.
TEST(BulletFollowerTest, WithoutAnActionCameraItDoesNothing) {
  TestEngine test;
  platform::Scene& scene = test->activeScene();
  AS_Bullet& bullet = RestingBullet(scene);
  scenes::FigurePart figure = scenes::BuildFigurePart(scene, "Figure", {0.0f, 0.0f, 20.0f});
  auto& follower = scene.CreateObject("Presets").AddComponent<BulletFollower>();
  test.Frames(1);
  // A rig made after the preset looked for one.
  auto& rig = scene.CreateObject("ActionCamera").AddComponent<AS_ActionCamera>();
  test.Frames(1);
  ASSERT_FALSE(follower.ActionCam);

  const Vector3 point{0.0f, 1.65f, 20.0f};
  follower.Shoot(bullet.gameObject());
  follower.FirstDetected(bullet, *figure.headReceiver, point);
  follower.TargetDetected(bullet, *figure.headReceiver, point);
  follower.TargetHited(bullet, *figure.headReceiver, point);
  EXPECT_FALSE(rig.InAction || rig.Follow || rig.Detected || rig.HitTarget);
  EXPECT_FALSE(rig.ObjectLookAt);
  EXPECT_EQ(rig.timeScaleTarget, 1.0f);
  EXPECT_EQ(rig.cameraPosition, Vector3::Zero());
  EXPECT_EQ(test->time().timeScale(), 1.0f);
}

TEST(FollowPresetTest, ASightSwitchesTheFollowModeBackOnAndEachMomentIsLogged) {
  using Moment = void (bulletcam::follow::*)(AS_Bullet&, bulletcam::AS_BulletHiter&, Vector3);
  // One call on the preset, the line it logs, and whether it turns the static follow mode back on;
  // the impact is the one that leaves it off.
  struct Case {
    Moment moment;
    std::string line;
    bool followMode;
  };
  for (const Case& c : {Case{&bulletcam::follow::FirstDetected, "First Detected", true},
                        Case{&bulletcam::follow::TargetDetected, "target Detected", true},
                        Case{&bulletcam::follow::TargetHited, "target Hitted", false}}) {
    SCOPED_TRACE(c.line);
    PresetScene scene;
    auto& preset = scene.rifle.player->AddComponent<bulletcam::follow>();
    scene.test.Frames(1);
    // Static and therefore shared by the cases and by other tests, so it is cleared after the
    // setup frame and just before the call.
    bulletcam::follow::followChk = false;
    // Begins after the setup, so a line found in it comes from the call that follows.
    platform::LogCapture log;
    (preset.*c.moment)(scene.bullet, scene.receiver(), scene.point);
    EXPECT_EQ(bulletcam::follow::followChk, c.followMode);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_TRUE(scene.rig.Detected || scene.rig.HitTarget) << "the base step";
    EXPECT_FALSE(scene.rig.InAction) << "it places no camera";
  }
}

}  // namespace
