/*
 * Checks that bulletDetector passes slow motion and time reset on to a core::TimeManager, copies
 * its scene value into the static follow mode, and answers calls made by name. DetectorScene links
 * the two components but runs no frame, so tests that need the instance or a call by name run one
 * themselves.
 */
#include "bulletcam/bulletDetector.h"

#include <gtest/gtest.h>

#include "bulletcam/follow.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace {

using bulletcam::bulletDetector;
using bulletcam::follow;
using testing_support::TestEngine;

struct DetectorScene {
  TestEngine test;
  core::TimeManager& manager =
      test->activeScene().CreateObject("GameControls").AddComponent<core::TimeManager>();
  bulletDetector& detector =
      test->activeScene().CreateObject("BulletDetector").AddComponent<bulletDetector>();

  DetectorScene() { detector.time = manager; }
  platform::Time& time() { return test->time(); }
};

TEST(BulletDetectorTest, ItIsTheInstanceFromItsFirstFrame) {
  DetectorScene scene;
  EXPECT_FALSE(bulletDetector::instance);
  scene.test.Frames(1);
  EXPECT_EQ(bulletDetector::instance, &scene.detector);
}

TEST(BulletDetectorTest, SlowMotionGoesThroughTheTimeManager) {
  DetectorScene scene;
  scene.detector.slowMotionNow(0.01f, 400);
  EXPECT_FLOAT_EQ(scene.time().timeScale(), 0.01f);
  // The physics step follows the scale: 0.02 * 0.01 = 0.0002.
  EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime(), 0.0002f);
  EXPECT_EQ(scene.manager.slowDownFactor, 0.01f);
  EXPECT_EQ(scene.manager.slowDownLength, 400.0f);
}

TEST(BulletDetectorTest, TimeResetGivesNormalTimeRecoveringQuickly) {
  DetectorScene scene;
  scene.detector.slowMotionNow(0.01f, 400);
  scene.detector.TimeReset();
  EXPECT_FLOAT_EQ(scene.time().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime(), 0.02f);
  EXPECT_EQ(scene.manager.slowDownLength, 0.1f);
}

TEST(BulletDetectorTest, WithoutATimeManagerNothingIsAskedAndNothingBreaks) {
  DetectorScene scene;
  // The manager stays in the scene and only the link is cut, so its factor of 1 at the end shows
  // that the detector did not reach it another way.
  scene.detector.time = nullptr;
  scene.test.Frames(1);
  const float scale = scene.time().timeScale();
  scene.detector.slowMotionNow(0.01f, 400);
  scene.detector.TimeReset();
  // A result of false tells the caller that no slow motion was started.
  EXPECT_FALSE(bulletDetector::RequestSlowMotion(0.01f, 400)) << "the probes skip the rest";
  EXPECT_EQ(scene.time().timeScale(), scale);
  EXPECT_EQ(scene.manager.slowDownFactor, 1.0f);
}

TEST(BulletDetectorTest, TheFollowModeTakesTheSceneValueAlsoWhenCalledByName) {
  for (bool byName : {false, true}) {
    for (bool second : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << (byName ? "by name" : "direct") << ", folowChkSecond " << second);
      DetectorScene scene;
      scene.detector.folowChkSecond = second;
      // Starts from the opposite value, so a call that does nothing fails for both settings.
      follow::followChk = !second;
      if (byName) {
        // A delay of 0 still needs a frame to run the call. The name is a plain string, so
        // renaming the method without its registered name breaks this at run time, not when
        // compiling.
        scene.detector.CallLater("chkFunction", 0);
        scene.test.Frames(1);
      } else {
        scene.detector.chkFunction();
      }
      EXPECT_EQ(follow::followChk, second);
    }
  }
}

// The factor of 1 and the length of 0.1 are what a direct TimeReset leaves, replacing the 0.01 and
// 400 set just before.
TEST(BulletDetectorTest, SceneEventsReachTimeResetByName) {
  DetectorScene scene;
  scene.detector.slowMotionNow(0.01f, 400);
  scene.detector.CallLater("TimeReset", 0);
  scene.test.Frames(1);
  EXPECT_EQ(scene.manager.slowDownFactor, 1.0f);
  EXPECT_EQ(scene.manager.slowDownLength, 0.1f);
}

}  // namespace
