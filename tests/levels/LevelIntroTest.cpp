#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/GameStates.h"
#include "game_support/LevelFixture.h"
#include "levels/LevelIntro.h"
#include "levels/LevelIntroEdit.h"
#include "levels/SmoothFollow.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Quaternion.h"
#include "platform/render/Camera.h"
#include "scenes/LevelIntroPart.h"

namespace {

using core::GameStates;
using levels::LevelIntro;
using levels::LevelIntroEdit;
using levels::SmoothFollow;
using levels::SmoothFollowUpdateMode;
using platform::Camera;
using platform::GameObject;
using platform::LogCapture;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;
using testing_support::LevelFixture;
using testing_support::TestEngine;

constexpr float kEpsilon = 1e-4f;

/// Level 0 of the level fixture with its intro object switched off, so that
/// an intro added to it runs when Begin switches it on again, as the level
/// setup does. The objectives tracker is moved past its first objective, so
/// that a restart of the chain shows.
class IntroScene {
 public:
  explicit IntroScene(int dummies) : intro_(level.Object("Intro0")) {
    intro_.SetActive(false);
    part = scenes::BuildLevelIntroPart(level.test->activeScene(), intro_, dummies);
    level.objectives().Progress = 1;
    level.objectives().Enemies = 0;
  }

  GameObject& intro() { return intro_; }
  Camera& mainCamera() { return *level.Object("Main Camera").GetComponent<Camera>(); }
  void Begin() {
    intro_.SetActive(true);
    begunAt_ = level.test->time().timeAsDouble();
  }
  /// Runs frames until the next one reaches `seconds` after Begin.
  void RunToJustBefore(double seconds) {
    while (Elapsed() + 1.5 * TestEngine::kFrame < seconds) level.test.Frames(1);
  }
  double Elapsed() { return level.test->time().timeAsDouble() - begunAt_; }
  bool DummyShown(int k) const { return part.dummies[k]->gameObject().activeSelf(); }

  /// The objectives restarted from the first and the play button shown.
  void ExpectHandedOver() {
    EXPECT_EQ(level.objectives().Progress, 0);
    EXPECT_EQ(level.objectives().Enemies, 2) << "level 0 starts on a Kill of two";
    EXPECT_TRUE(level.Active("PlayButton"));
    EXPECT_EQ(level.manager().State, GameStates::Start) << "level 0 starts at once";
  }
  void ExpectNotHandedOver() {
    EXPECT_EQ(level.objectives().Progress, 1);
    EXPECT_FALSE(level.Active("PlayButton"));
    EXPECT_EQ(level.manager().State, GameStates::None);
  }

  LevelFixture level{0};
  scenes::LevelIntroPart part;

 private:
  GameObject& intro_;
  double begunAt_ = 0;
};

TEST(LevelIntroEditTest, WithNoDelayEndsOnTheNextFrameAndPutsTheMainCameraBack) {
  IntroScene scene(2);
  constexpr std::int32_t kBefore = 0b0101;
  constexpr std::int32_t kAfter = 0b0011;
  LevelIntroEdit& intro =
      scenes::AddLevelIntroEdit(scene.intro(), scene.part, scene.mainCamera(), 0);
  intro.Before = kBefore;
  intro.After = kAfter;
  intro.index = 3;
  intro.Cdelay = 4;
  // Content may have shown the dummies; the end hides them.
  for (Transform* dummy : scene.part.dummies) dummy->gameObject().SetActive(true);
  LogCapture log;

  scene.Begin();
  EXPECT_EQ(scene.mainCamera().cullingMask(), kAfter);
  EXPECT_FALSE(scene.mainCamera().gameObject().activeSelf());
  EXPECT_TRUE(scene.part.camera->gameObject().activeSelf());
  EXPECT_TRUE(scene.part.shown->activeSelf());
  EXPECT_EQ(intro.index, 0);
  EXPECT_EQ(intro.Cdelay, 0.0f);
  scene.ExpectNotHandedOver();

  scene.level.test.Frames(1);
  EXPECT_EQ(scene.mainCamera().cullingMask(), kBefore);
  EXPECT_TRUE(scene.mainCamera().gameObject().activeSelf());
  EXPECT_FALSE(scene.part.camera->gameObject().activeSelf());
  EXPECT_FALSE(scene.part.shown->activeSelf());
  EXPECT_FALSE(scene.DummyShown(0));
  EXPECT_FALSE(scene.DummyShown(1));
  EXPECT_TRUE(log.Contains(" Initiate Play= "));
  EXPECT_TRUE(log.Contains("start play"));
  scene.ExpectHandedOver();
  EXPECT_FALSE(scene.intro().activeSelf()) << "runs again only when switched on anew";
  EXPECT_NE(scene.intro().GetComponent<LevelIntroEdit>(), nullptr) << "the component stays";
}

TEST(LevelIntroEditTest, RunsForItsDelayAndAgainWhenSwitchedOnAnew) {
  IntroScene scene(0);
  scenes::AddLevelIntroEdit(scene.intro(), scene.part, scene.mainCamera(), 3);
  LogCapture log;

  scene.Begin();
  scene.RunToJustBefore(3);
  EXPECT_FALSE(scene.mainCamera().gameObject().activeSelf());
  scene.ExpectNotHandedOver();
  scene.level.test.Frames(1);
  EXPECT_TRUE(scene.mainCamera().gameObject().activeSelf());
  scene.ExpectHandedOver();

  scene.Begin();
  EXPECT_FALSE(scene.mainCamera().gameObject().activeSelf());
  scene.RunToJustBefore(3);
  EXPECT_EQ(log.Count(" Initiate Play= "), 1);
  scene.level.test.Frames(1);
  EXPECT_EQ(log.Count(" Initiate Play= "), 2);
}

TEST(LevelIntroTest, FollowsEachDummyAtTheRunningSumsOfTheirDelaysAndEndsASecondAfter) {
  IntroScene scene(3);
  const std::array<float, 3> delays{2, 3, 4};
  LevelIntro& intro = scenes::AddLevelIntro(scene.intro(), scene.part, delays, 5);
  const auto& dummies = scene.part.dummies;
  LogCapture log;

  scene.Begin();
  EXPECT_TRUE(scene.part.camera->gameObject().activeSelf());
  EXPECT_TRUE(scene.part.shown->activeSelf());
  EXPECT_EQ(intro.CamScript.Get(), scene.part.follow) << "found on the intro camera";
  EXPECT_EQ(scene.part.follow->target.Get(), dummies[0]);
  EXPECT_TRUE(scene.DummyShown(0));
  EXPECT_FALSE(scene.DummyShown(1));
  EXPECT_EQ(intro.index, 1);
  EXPECT_EQ(intro.Cdelay, 9.0f);
  EXPECT_EQ(intro.delay, 10.0f) << "stretched past the sequence";

  struct Switch {
    double at;
    int followed;  // the dummy followed from then on
  };
  for (const Switch& s : {Switch{2, 1}, Switch{5, 2}}) {
    SCOPED_TRACE(s.at);
    scene.RunToJustBefore(s.at);
    EXPECT_EQ(scene.part.follow->target.Get(), dummies[s.followed - 1]);
    EXPECT_FALSE(scene.DummyShown(s.followed));
    scene.level.test.Frames(1);
    EXPECT_EQ(scene.part.follow->target.Get(), dummies[s.followed]);
    EXPECT_TRUE(scene.DummyShown(s.followed));
    EXPECT_TRUE(scene.DummyShown(s.followed - 1)) << "earlier dummies stay";
    EXPECT_EQ(intro.index, s.followed + 1);
  }

  // The last switch finds the sequence finished.
  scene.RunToJustBefore(9);
  EXPECT_TRUE(intro.IsCallPending("SwitchDummy"));
  scene.level.test.Frames(1);
  EXPECT_FALSE(intro.IsCallPending("SwitchDummy"));
  EXPECT_EQ(scene.part.follow->target.Get(), dummies[2]);
  EXPECT_EQ(intro.index, 3);

  scene.RunToJustBefore(10);
  EXPECT_NE(scene.intro().GetComponent<LevelIntro>(), nullptr);
  scene.ExpectNotHandedOver();
  scene.level.test.Frames(1);
  EXPECT_EQ(scene.intro().GetComponent<LevelIntro>(), nullptr) << "removes itself";
  EXPECT_TRUE(scene.intro().activeSelf()) << "its object stays on";
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(scene.DummyShown(k)) << k;
  EXPECT_FALSE(scene.part.camera->gameObject().activeSelf());
  EXPECT_FALSE(scene.part.shown->activeSelf());
  scene.ExpectHandedOver();
  EXPECT_FALSE(log.Contains(" Initiate Play= "));
}

// One dummy schedules no switch; an empty list (content missing its dummies)
// must not read past its end and runs the rest the same way.
TEST(LevelIntroTest, OneOrNoDummyEndsAfterItsDelayWithoutSwitching) {
  for (int dummies : {1, 0}) {
    SCOPED_TRACE(dummies);
    IntroScene scene(dummies);
    LevelIntro& intro = scenes::AddLevelIntro(scene.intro(), scene.part, std::array{7.0f}, 3);
    LogCapture log;

    scene.Begin();
    EXPECT_FALSE(intro.IsCallPending("SwitchDummy"));
    EXPECT_EQ(intro.delay, 3.0f) << "a lone dummy's delay does not stretch the intro";
    EXPECT_EQ(intro.index, 1);
    EXPECT_TRUE(scene.part.camera->gameObject().activeSelf());
    EXPECT_TRUE(scene.part.shown->activeSelf());
    if (dummies == 1) {
      EXPECT_TRUE(scene.DummyShown(0));
      EXPECT_EQ(scene.part.follow->target.Get(), scene.part.dummies[0]);
    } else {
      EXPECT_TRUE(log.Contains("has no camera dummies"));
      EXPECT_FALSE(scene.part.follow->target);
    }

    scene.RunToJustBefore(3);
    scene.ExpectNotHandedOver();
    scene.level.test.Frames(1);
    EXPECT_EQ(scene.intro().GetComponent<LevelIntro>(), nullptr);
    EXPECT_FALSE(scene.part.camera->gameObject().activeSelf());
    scene.ExpectHandedOver();
  }
}

TEST(LevelIntroTest, DontRotateSnapsTheCameraToEachDummysRotation) {
  for (bool dontRotate : {true, false}) {
    SCOPED_TRACE(dontRotate);
    IntroScene scene(2);
    LevelIntro& intro = scenes::AddLevelIntro(scene.intro(), scene.part, std::array{1.0f, 1.0f}, 5);
    intro.DontRotate = dontRotate;
    Transform& camera = scene.part.camera->transform();
    const Quaternion own = Quaternion::Euler(10, 200, 0);
    camera.SetRotation(own);

    // Stepped by hand: a frame would let the follow camera turn it.
    scene.Begin();
    for (int k : {0, 1}) {
      if (k == 1) intro.SwitchDummy();
      const Quaternion expected = dontRotate ? scene.part.dummies[k]->rotation() : own;
      EXPECT_LT(Quaternion::Angle(camera.rotation(), expected), 0.01f) << k;
    }
  }
}

struct PlacementCase {
  const char* name;
  float X;
  float rotationDamping;
  float heightDamping;
  Vector3 expected;
};

// Target at (1, 0, 2) facing +z, camera at (0, 7, 0) facing +z: distance 4,
// height 3. A damping large enough reaches the wanted value in one step; 0
// keeps the camera's own.
TEST(SmoothFollowTest, StandsBehindTheTargetTurnedByXAndLooksAtItsOffset) {
  for (const PlacementCase& c : {
           PlacementCase{"settled", 0, 1e6f, 1e6f, {1, 3, -2}},
           PlacementCase{"turned by X", 90, 1e6f, 1e6f, {-3, 3, 2}},
           PlacementCase{"no turn damping keeps its angle", 90, 0, 1e6f, {1, 3, -2}},
           PlacementCase{"no height damping keeps its height", 90, 1e6f, 0, {-3, 7, 2}},
       }) {
    SCOPED_TRACE(c.name);
    TestEngine test;
    GameObject& target = test->activeScene().CreateObject("Target");
    target.transform().SetPosition({1, 0, 2});
    GameObject& camera = test->activeScene().CreateObject("IntroCam");
    camera.transform().SetPosition({0, 7, 0});
    auto& follow = camera.AddComponent<SmoothFollow>();
    follow.target = target.transform();
    follow.distance = 4;
    follow.height = 3;
    follow.X = c.X;
    follow.rotationDamping = c.rotationDamping;
    follow.heightDamping = c.heightDamping;
    follow.offset = {0, 1, 0};

    test.Frames(1);
    const Transform& view = camera.transform();
    EXPECT_TRUE(ApproxEqual(view.position(), c.expected, kEpsilon)) << view.position();
    const Vector3 toLook = Vector3{1, 1, 2} - view.position();
    EXPECT_TRUE(ApproxEqual(view.forward(), toLook / toLook.Magnitude(), kEpsilon))
        << view.forward();
  }
}

// At time scale 0 no physics step runs, while the frame's late step still does.
TEST(SmoothFollowTest, LateMovesAfterEachFrameAndFixedOnlyOnPhysicsSteps) {
  struct Case {
    SmoothFollowUpdateMode mode;
    bool movesWithoutPhysicsSteps;
  };
  for (Case c :
       {Case{SmoothFollowUpdateMode::Late, true}, Case{SmoothFollowUpdateMode::Fixed, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TestEngine test;
    GameObject& target = test->activeScene().CreateObject("Target");
    target.transform().SetPosition({0, 0, 20});
    GameObject& camera = test->activeScene().CreateObject("IntroCam");
    auto& follow = camera.AddComponent<SmoothFollow>();
    follow.Mode = c.mode;
    follow.target = target.transform();
    const Vector3 behind{0, 0, 10};  // 10 behind the target, at the camera's own height 0

    test->time().SetTimeScale(0);
    test.Frames(2);
    EXPECT_EQ(ApproxEqual(camera.transform().position(), behind, kEpsilon),
              c.movesWithoutPhysicsSteps)
        << camera.transform().position();

    test->time().SetTimeScale(1);
    test.Frames(2);
    EXPECT_GT(camera.transform().position().y, 0.0f) << "rises towards its height";
    const Vector3 place = camera.transform().position();
    EXPECT_TRUE(ApproxEqual({place.x, 0, place.z}, behind, kEpsilon)) << place;
  }
}

}  // namespace
