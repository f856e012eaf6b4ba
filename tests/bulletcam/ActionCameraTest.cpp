/*
 * Runs the action camera rig in a test engine and checks its slow motion, the course of an action,
 * its takeover of the scene's cameras and listeners, its reaction to walls and floors, and its
 * choice of presets. RigFixture holds the bare rig; SeatedScene adds other cameras and FilmingRig
 * starts a long action with a look-at point. Durations are counted in real seconds, since the rig
 * itself slows the game clock, while collision tests count physics steps.
 */
#include "bulletcam/AS_ActionCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bulletcam/AS_ActionPreset.h"
#include "bulletcam/AS_Bullet.h"
#include "bulletcam/AS_BulletHiter.h"
#include "bulletcam/bulletDetector.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace {

using bulletcam::AS_ActionCamera;
using bulletcam::AS_ActionPreset;
using platform::AudioListener;
using platform::Camera;
using platform::GameObject;
using platform::Vector3;
using testing_support::TestEngine;

constexpr float kEpsilon = 1e-4f;
// One physics step per frame at time scale 1.
constexpr double kStepFrame = 0.02;

// The rig alone: its camera and listener off, as a scene leaves them.
struct RigFixture {
  // The order of these members matters: the references below bind to objects living in this
  // engine's scene, and the components are added to the object bound before them.
  TestEngine test;
  GameObject& object;
  Camera& view;
  AudioListener& listener;
  AS_ActionCamera& rig;

  explicit RigFixture(Vector3 at = {})
      : object(PlacedObject(test, at)),
        view(object.AddComponent<Camera>()),
        listener(object.AddComponent<AudioListener>()),
        rig(object.AddComponent<AS_ActionCamera>()) {
    view.SetEnabled(false);
    listener.SetEnabled(false);
    // One frame lets the rig start up before a test calls it.
    test.Frames(1);
  }
  platform::Time& time() { return test->time(); }
  platform::Scene& scene() { return test->activeScene(); }

  // Static, because it runs in the initialiser list while the fixture is still being built; it
  // uses only the engine passed to it.
  static GameObject& PlacedObject(TestEngine& test, Vector3 at) {
    GameObject& object = test->activeScene().CreateObject("ActionCamera");
    object.transform().SetPosition(at);
    return object;
  }
};

// The hold lasts 1.6 real seconds: at 1.5 the scale is still 0.5, at 1.65 the rig has let go and
// its target is 1. From there each frame halves the distance to 1, so 0.5 would become 0.75 and
// then 0.875.
TEST(ActionCameraTest, SlowmotionNowHoldsItsScaleForItsRealDurationThenEasesBackHalfway) {
  RigFixture fixture;
  fixture.rig.SlowmotionNow(0.5f, 1.6f);
  EXPECT_FLOAT_EQ(fixture.time().timeScale(), 0.5f) << "at once";

  fixture.test.RealSeconds(1.5);
  EXPECT_FLOAT_EQ(fixture.time().timeScale(), 0.5f);
  // The physics step shrinks with the scale, 0.02 * 0.5 = 0.01, so the number of steps per frame
  // stays the same in slow motion.
  EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), 0.01f);
  EXPECT_TRUE(fixture.rig.timeSetByASK);

  fixture.test.RealSeconds(0.15);
  EXPECT_FALSE(fixture.rig.timeSetByASK);
  EXPECT_EQ(fixture.rig.timeScaleTarget, 1.0f);
  for (int frame = 0; frame < 3; ++frame) {
    // Each frame is compared with the one before it, because how many easing frames already ran
    // after the hold ended depends on the frame length.
    const float before = fixture.time().timeScale();
    fixture.test.Frames(1);
    const float scale = fixture.time().timeScale();
    EXPECT_FLOAT_EQ(1.0f - scale, (1.0f - before) * 0.5f) << "frame " << frame;
    EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), 0.02f * scale);
  }
}

// Unlike SlowmotionNow, the scale approaches its target over frames: (1 + 0.015) / 2 = 0.5075,
// then (0.5075 + 0.015) / 2 = 0.26125, then 0.138125.
TEST(ActionCameraTest, SlowmotionMovesTheScaleHalfwayToItsTargetEachFrame) {
  RigFixture fixture;
  fixture.rig.Slowmotion(0.015f, 10.0f);
  EXPECT_EQ(fixture.time().timeScale(), 1.0f) << "not at once";
  for (float expected : {0.5075f, 0.26125f, 0.138125f}) {
    fixture.test.Frames(1);
    EXPECT_FLOAT_EQ(fixture.time().timeScale(), expected);
    EXPECT_FLOAT_EQ(fixture.time().fixedDeltaTime(), 0.02f * expected);
  }
}

TEST(ActionCameraTest, TheStepStartsFromTheNormalPhysicsStepEvenWhenTheRigStartsInSlowMotion) {
  TestEngine test;
  test->time().SetTimeScale(0.1f);
  test->time().SetFixedDeltaTime(0.002f);
  test->activeScene().CreateObject("ActionCamera").AddComponent<AS_ActionCamera>();
  test.Frames(1);
  EXPECT_FLOAT_EQ(test->time().timeScale(), 0.55f);
  EXPECT_FLOAT_EQ(test->time().fixedDeltaTime(), 0.011f);
}

// A scale of 0 is a pause and the easing must not lift it. One ordinary easing frame towards 1
// would already give 0.5 and set the game going again.
TEST(ActionCameraTest, AStoppedGameStaysStopped) {
  for (bool request : {false, true}) {
    SCOPED_TRACE(request ? "with a request" : "without a request");
    RigFixture fixture;
    fixture.time().SetTimeScale(0.0f);
    if (request) fixture.rig.Slowmotion(0.5f, 10.0f);
    fixture.test.RealSeconds(1.0);
    EXPECT_EQ(fixture.time().timeScale(), 0.0f);
  }
}

TEST(ActionCameraTest, AnActionEndsAfterItsRealDurationEvenWhenTimeNearlyStands) {
  RigFixture fixture;
  GameObject& subject = fixture.scene().CreateObject("Subject");
  const float gameTimeAtStart = fixture.time().time();
  // The slow motion is asked for 100 seconds, far longer than the action, so the scale stays at
  // 0.001 throughout.
  fixture.rig.SlowmotionNow(0.001f, 100.0f);
  fixture.rig.ActionBullet(2.0f);
  EXPECT_TRUE(fixture.rig.InAction);
  EXPECT_TRUE(fixture.view.enabled());
  AS_ActionCamera& rig = fixture.rig;
  // Gives the action's fields values other than their resting ones, so that the reset at its end
  // can be seen in each.
  rig.Follow = rig.Detected = rig.HitTarget = true;
  rig.ObjectLookAt = rig.ObjectLookAtRoot = rig.ObjectFollowing = subject;
  rig.LengthMult = 0.2f;
  rig.CameraOffset = rig.LookAtOffset = {1.0f, 2.0f, 3.0f};

  fixture.test.RealSeconds(1.9);
  EXPECT_TRUE(rig.InAction);
  EXPECT_TRUE(rig.Detected);

  fixture.test.RealSeconds(0.2);
  // The 2.1 real seconds move the game clock by only about 0.0021, so an action timed by the game
  // clock would still be running.
  EXPECT_LT(fixture.time().time() - gameTimeAtStart, 0.01f) << "the game clock barely moved";
  // The end of the action leaves a slow motion that still has time to run untouched.
  EXPECT_NEAR(fixture.time().timeScale(), 0.001f, 1e-6f);
  EXPECT_FALSE(rig.InAction);
  EXPECT_FALSE(rig.Follow || rig.Detected || rig.HitTarget);
  EXPECT_FALSE(rig.ObjectLookAt || rig.ObjectLookAtRoot || rig.ObjectFollowing);
  EXPECT_EQ(rig.LengthMult, 1.0f);
  EXPECT_EQ(rig.CameraOffset, Vector3::Zero());
  EXPECT_EQ(rig.LookAtOffset, Vector3::Zero());
  EXPECT_FALSE(rig.cameraTemp);
  EXPECT_FALSE(fixture.view.enabled());
}

// A camera of the scene with or without a listener, as found before an action.
struct Seat {
  std::string name;
  bool camera;
  // kNone means the object has no listener component at all, while kOff means it has one that is
  // disabled.
  enum { kNone, kOn, kOff } listener;
};

const std::vector<Seat> kSeats{
    {"View", true, Seat::kOn},
    {"Idle", false, Seat::kOn},
    {"Silent", true, Seat::kNone},
    {"Muted", true, Seat::kOff},
};

// Adds the cameras of kSeats in the same order, so cameras[i] belongs to kSeats[i]. The base
// fixture has already run its first frame by then, so the rig must find these cameras when an
// action begins, not when it starts up.
struct SeatedScene : RigFixture {
  std::vector<Camera*> cameras;

  SeatedScene() {
    for (const Seat& seat : kSeats) {
      GameObject& object = scene().CreateObject(seat.name);
      cameras.push_back(&object.AddComponent<Camera>());
      cameras.back()->SetEnabled(seat.camera);
      if (seat.listener != Seat::kNone)
        object.AddComponent<AudioListener>().SetEnabled(seat.listener == Seat::kOn);
    }
  }
  // Gives null for an object without a listener, which callers must check, as the seat "Silent"
  // has none.
  static const AudioListener* Listener(const Camera& camera) {
    return camera.gameObject().GetComponent<AudioListener>();
  }
  void ExpectAllOff() const {
    for (const Camera* camera : cameras) {
      EXPECT_FALSE(camera->enabled()) << camera->gameObject().name();
      if (const AudioListener* listener = Listener(*camera)) {
        EXPECT_FALSE(listener->enabled()) << camera->gameObject().name();
      }
    }
  }
};

TEST(ActionCameraTest, TakesEveryCameraAndListenerAndGivesThemBackAsTheyWere) {
  SeatedScene fixture;
  // Switched on beforehand so that the last checks tell "off after an action" from "put back as it
  // was".
  fixture.view.SetEnabled(true);
  fixture.rig.ActionBullet(1.0f);
  fixture.ExpectAllOff();
  EXPECT_TRUE(fixture.view.enabled());
  EXPECT_FALSE(fixture.listener.enabled());
  // Four seats and the rig's own camera make five.
  EXPECT_EQ(fixture.rig.cams.size(), kSeats.size() + 1) << "disabled cameras count too";

  // Other code switching a camera on while the rig films.
  fixture.cameras[0]->SetEnabled(true);
  fixture.cameras[1]->SetEnabled(true);
  // One frame is enough for the rig to switch them off again, so it enforces this while filming
  // and not just at the start.
  fixture.test.Frames(1);
  EXPECT_FALSE(fixture.cameras[0]->enabled());
  EXPECT_FALSE(fixture.cameras[1]->enabled());
  EXPECT_TRUE(fixture.view.enabled());

  fixture.test.RealSeconds(1.1);
  // The states from before the action come back, not those set during it: "Idle" was switched on
  // while the rig filmed and must end up off.
  for (std::size_t i = 0; i < kSeats.size(); ++i) {
    SCOPED_TRACE(kSeats[i].name);
    EXPECT_EQ(fixture.cameras[i]->enabled(), kSeats[i].camera);
    if (const AudioListener* listener = SeatedScene::Listener(*fixture.cameras[i])) {
      EXPECT_EQ(listener->enabled(), kSeats[i].listener == Seat::kOn);
    }
  }
  EXPECT_FALSE(fixture.view.enabled()) << "the rig's camera films actions only";
  EXPECT_FALSE(fixture.listener.enabled());
}

// The saved states are matched to the cameras by their number. Five cameras were saved, and with
// six or four at the end the rig gives up restoring, so the seats stay off.
TEST(ActionCameraTest, NothingIsRestoredWhenTheNumberOfCamerasChanged) {
  for (bool added : {true, false}) {
    SCOPED_TRACE(added ? "a camera added" : "a camera removed");
    SeatedScene fixture;
    fixture.rig.ActionBullet(1.0f);
    if (added) {
      fixture.scene().CreateObject("Late").AddComponent<Camera>().SetEnabled(false);
    } else {
      // The object is removed through the stored pointer first and the pointer dropped afterwards,
      // since ExpectAllOff would otherwise read a camera that is gone.
      fixture.test->RemoveNow(fixture.cameras.back()->gameObject());
      fixture.cameras.pop_back();
    }
    fixture.test.RealSeconds(1.1);
    EXPECT_FALSE(fixture.rig.cameraTemp);
    fixture.ExpectAllOff();
    EXPECT_FALSE(fixture.view.enabled()) << "the rig's own camera is switched off all the same";
  }
}

// A rig 10 units behind the look-at point at the origin, filming an action.
struct FilmingRig : RigFixture {
  explicit FilmingRig(Vector3 at = {0.0f, 0.0f, -10.0f}, Vector3 lookAt = {}) : RigFixture(at) {
    rig.SetLookAtPosition(lookAt);
    // Long enough that no test using this fixture reaches the end of the action.
    rig.ActionBullet(100.0f);
  }
  GameObject& Box(std::string name, Vector3 at, Vector3 size, int layer) {
    GameObject& box = scene().CreateObject(std::move(name));
    box.SetLayer(layer);
    box.transform().SetPosition(at);
    box.AddComponent<platform::BoxCollider>().SetSize(size);
    return box;
  }
  // With this frame length each frame holds one physics step, so tests can say on which step
  // something happens.
  void Steps(int count) { test.Frames(count, kStepFrame); }
};

TEST(ActionCameraTest, AWallBetweenTheLookAtPointAndTheCameraPullsItInOnTheNextStep) {
  struct Case {
    std::string name;
    int layer;
    bool receiver;
    bool collisions;
    float expectedZ;
  };
  // The wall's near face is 4.9 units behind the look-at point.
  for (const Case& c :
       {Case{"a wall", 0, false, true, -4.9f},
        Case{"the camera's own layer", 11, false, true, -10.0f},
        Case{"a target", 0, true, true, -10.0f}, Case{"collisions off", 0, false, false, -10.0f}}) {
    SCOPED_TRACE(c.name);
    FilmingRig fixture;
    GameObject& wall = fixture.Box("Wall", {0.0f, 0.0f, -5.0f}, {4.0f, 4.0f, 0.2f}, c.layer);
    if (c.receiver) wall.AddComponent<bulletcam::AS_BulletHiter>();
    fixture.rig.CollisionEnabled = c.collisions;
    fixture.Steps(1);
    // The first step finds the wall and sets the flag; the camera has moved when the second step
    // is done. Comparing with -10 exactly is sound, because the table holds that same literal.
    EXPECT_EQ(fixture.rig.onWallCollision, c.expectedZ != -10.0f);
    fixture.Steps(1);
    const Vector3 at = fixture.object.transform().position();
    EXPECT_TRUE(ApproxEqual(at, {0.0f, 0.0f, c.expectedZ}, kEpsilon)) << at;
  }
}

// The floor lifts the goal from 0.5 to 1.0, and the camera follows one step later. A floor on
// layer 11 is ignored. The look-at point is at the camera's height, so the line between them runs
// above the floor and the wall check plays no part.
TEST(ActionCameraTest, AFloorJustBelowTheCameraLiftsItsGoal) {
  for (int layer : {0, 11}) {
    SCOPED_TRACE(layer);
    FilmingRig fixture({0.0f, 0.5f, -10.0f}, {0.0f, 0.5f, 0.0f});
    // Its top at height 0, half a unit below the camera.
    fixture.Box("Floor", {0.0f, -0.5f, -10.0f}, {4.0f, 1.0f, 4.0f}, layer);
    fixture.Steps(1);
    const float expected = layer == 11 ? 0.5f : 1.0f;
    EXPECT_NEAR(fixture.rig.cameraPosition.y, expected, kEpsilon);
    fixture.Steps(1);
    EXPECT_NEAR(fixture.object.transform().position().y, expected, kEpsilon);
  }
}

// An index in range is obeyed only when random choice is off. With three presets, -1 and 3 are out
// of range and fall back to a random pick instead of giving none.
TEST(ActionCameraTest, GetPresetsPicksAtRandomOrByAnIndexInRange) {
  struct Case {
    bool random;
    int index;
    std::set<int> expected;  // the presets picked over many bullets
  };
  for (const Case& c : {Case{true, 2, {0, 1, 2}}, Case{false, 2, {2}}, Case{false, 0, {0}},
                        Case{false, -1, {0, 1, 2}}, Case{false, 3, {0, 1, 2}}}) {
    SCOPED_TRACE(testing::Message() << "random " << c.random << ", index " << c.index);
    RigFixture fixture;
    std::vector<AS_ActionPreset*> presets;
    for (int i = 0; i < 3; ++i) {
      presets.push_back(&fixture.scene().CreateObject("Preset").AddComponent<AS_ActionPreset>());
      fixture.rig.ActionPresets.emplace_back(presets.back());
    }
    fixture.rig.RandomIndex = c.random;
    fixture.rig.PresetIndex = c.index;
    std::set<int> picked;
    // If the picks are even, the chance that 60 of them miss a given preset is (2/3)^60, about 3
    // in 100 billion, so a random case practically cannot fail by bad luck.
    for (int bullet = 0; bullet < 60; ++bullet) {
      AS_ActionPreset* preset = fixture.rig.GetPresets();
      ASSERT_NE(preset, nullptr);
      // A preset outside the list would give index 3, which is in none of the expected sets.
      picked.insert(
          static_cast<int>(std::find(presets.begin(), presets.end(), preset) - presets.begin()));
    }
    EXPECT_EQ(picked, c.expected);
  }
}

TEST(ActionCameraTest, GetPresetsGivesNoneWithoutPresets) {
  RigFixture fixture;
  fixture.rig.RandomIndex = false;
  EXPECT_EQ(fixture.rig.GetPresets(), nullptr);
}

TEST(ActionCameraTest, ThePresetBaseSetsTheRigsFlagsOnlyWithABulletDetector) {
  for (bool withDetector : {false, true}) {
    SCOPED_TRACE(withDetector ? "with a detector" : "without a detector");
    RigFixture fixture;
    if (withDetector)
      fixture.scene().CreateObject("BulletDetector").AddComponent<bulletcam::bulletDetector>();
    auto& preset = fixture.scene().CreateObject("Preset").AddComponent<AS_ActionPreset>();
    GameObject& bulletObject = fixture.scene().CreateObject("Bullet");
    auto& bullet = bulletObject.AddComponent<bulletcam::AS_Bullet>();
    bullet.SetEnabled(false);
    GameObject& figure = fixture.scene().CreateObject("Figure");
    // The receiver sits on a child, so the look-at root must be found by going up from the head to
    // the figure.
    GameObject& head = fixture.scene().CreateObject("Head", &figure.transform());
    auto& receiver = head.AddComponent<bulletcam::AS_BulletHiter>();
    // The preset has its rig after this frame; the assertion below guards the calls that depend on
    // it.
    fixture.test.Frames(1);
    ASSERT_EQ(preset.ActionCam, &fixture.rig);

    const Vector3 point{1.0f, 2.0f, 3.0f};
    preset.FirstDetected(bullet, receiver, point);
    EXPECT_EQ(fixture.rig.Detected, withDetector);
    EXPECT_EQ(fixture.rig.ObjectLookAtRoot.Get(), withDetector ? &figure : nullptr);
    // Cleared so that TargetDetected has to set the flag itself.
    fixture.rig.Detected = false;
    preset.TargetDetected(bullet, receiver, point);
    EXPECT_EQ(fixture.rig.Detected, withDetector);
    preset.TargetHited(bullet, receiver, point);
    EXPECT_EQ(fixture.rig.HitTarget, withDetector);
    EXPECT_EQ(fixture.rig.PositionHit, withDetector ? point : Vector3::Zero());
    // The preset base only records what was hit; none of the three calls starts an action.
    EXPECT_FALSE(fixture.rig.InAction);
  }
}

}  // namespace
