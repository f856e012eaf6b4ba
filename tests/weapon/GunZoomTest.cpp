#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RifleRig.h"
#include "platform/base/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "play/Ui_Dialogs.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"

namespace {

using testing_support::TestEngine;
using weapon::Gun;
using weapon_test::RifleRig;

class GunZoomTest : public testing::Test {
 protected:
  GunZoomTest() : rig(test) {}
  void SetUp() override { test.Frames(1); }

  TestEngine test;
  RifleRig rig;
  Gun& gun = *rig.gun;
};

TEST_F(GunZoomTest, TheToggleStepsThroughTheListAndBackToUnzoomed) {
  const std::vector<std::pair<bool, int>> expected{{true, 1}, {true, 2}, {false, 0}, {true, 1}};
  for (const auto& [zooming, step] : expected) {
    gun.ZoomToggle();
    EXPECT_EQ(gun.Zooming, zooming);
    EXPECT_EQ(gun.IndexZoom, step);
  }
}

TEST_F(GunZoomTest, AnEmptyListAlwaysTogglesToUnzoomed) {
  gun.ZoomFOVLists.clear();
  gun.ZoomToggle();
  EXPECT_FALSE(gun.Zooming);
  EXPECT_EQ(gun.IndexZoom, 0);
}

TEST_F(GunZoomTest, ZoomDeltaStaysInsideTheListAndNeedsAnActiveRifle) {
  struct Case {
    bool active;
    int from;
    int plus;
    int to;
  };
  for (const Case& c : {Case{true, 2, 1, 2}, Case{true, 0, -1, 0}, Case{true, 1, 1, 2},
                        Case{true, 1, 0, 0}, Case{false, 1, 1, 1}}) {
    gun.Active = c.active;
    gun.IndexZoom = c.from;
    gun.ZoomDelta(c.plus);
    EXPECT_EQ(gun.IndexZoom, c.to) << "from " << c.from << " by " << c.plus;
    EXPECT_FALSE(gun.Zooming);
  }
}

TEST_F(GunZoomTest, TheSliderShowsTheScopeAboveZeroAndTheAimMarkAtZero) {
  auto& dialogs = test->activeScene().CreateObject("Dialogs").AddComponent<play::Ui_Dialogs>();
  auto& label = test->activeScene().CreateObject("ZoomText").AddComponent<platform::Text>();
  dialogs.ZoomText = label;

  rig.slider->SetValue(1.0f);
  EXPECT_EQ(label.text, "5X");
  rig.slider->SetValue(2.0f);
  EXPECT_EQ(label.text, "10X");
  EXPECT_EQ(gun.IndexZoom, 2);
  EXPECT_TRUE(gun.Zooming);
  EXPECT_TRUE(rig.scope->gameObject().activeSelf());
  EXPECT_FALSE(rig.aimMark->gameObject().activeSelf());

  rig.slider->SetValue(0.0f);
  EXPECT_EQ(label.text, "0X");
  EXPECT_EQ(gun.IndexZoom, 0);
  EXPECT_FALSE(gun.Zooming);
  EXPECT_FALSE(rig.scope->gameObject().activeSelf());
  EXPECT_TRUE(rig.aimMark->gameObject().activeSelf());
}

TEST_F(GunZoomTest, AnUnzoomedRifleSetsItsSliderBackToZero) {
  rig.slider->SetValue(1.0f);
  gun.Zooming = false;
  test.Frames(1);
  EXPECT_EQ(rig.slider->value(), 0.0f);
  EXPECT_TRUE(rig.aimMark->gameObject().activeSelf());
}

TEST_F(GunZoomTest, TheFieldOfViewClosesATenthOfTheGapEachFrame) {
  ASSERT_FLOAT_EQ(rig.view->fieldOfView(), 60.0f);
  gun.IndexZoom = 1;
  gun.Zooming = true;
  test.Frames(1);
  EXPECT_FLOAT_EQ(rig.view->fieldOfView(), 55.0f);
  test.Frames(1);
  EXPECT_FLOAT_EQ(rig.view->fieldOfView(), 50.5f);
  gun.Zooming = false;
  test.Frames(1);
  EXPECT_FLOAT_EQ(rig.view->fieldOfView(), 50.5f + (60.0f - 50.5f) * 0.1f);
}

TEST_F(GunZoomTest, LookSensitivityFollowsTheZoomedFieldOfView) {
  for (const auto& [step, sensitivity] : {std::pair{1, 0.16f}, std::pair{2, 0.08f}}) {
    gun.IndexZoom = step;
    gun.Zooming = true;
    test.Frames(1);
    EXPECT_NEAR(gun.MouseSensitiveZoom, sensitivity, 1e-6f);
    test.Frames(1);  // the look controller takes the value a frame later
    EXPECT_NEAR(rig.look->sensitivityX, sensitivity, 1e-6f);
    EXPECT_NEAR(rig.look->sensitivityY, sensitivity, 1e-6f);
    EXPECT_TRUE(rig.look->noise);
  }
  gun.Zooming = false;
  test.Frames(1);
  EXPECT_EQ(rig.look->sensitivityX, gun.MouseSensitive);
  EXPECT_FALSE(rig.look->noise);
}

TEST_F(GunZoomTest, TheRifleViewHidesWhileZoomed) {
  gun.Zooming = true;
  test.Frames(1);
  EXPECT_FALSE(rig.gunCamera->enabled());
  gun.Zooming = false;
  test.Frames(1);
  EXPECT_TRUE(rig.gunCamera->enabled());

  gun.HideGunWhileZooming = false;
  gun.Zooming = true;
  test.Frames(1);
  EXPECT_TRUE(rig.gunCamera->enabled());
}

TEST_F(GunZoomTest, ASliderValuePastTheListSkipsTheZoomInsteadOfReadingPastIt) {
  rig.slider->SetMaxValue(6.0f);
  platform::LogCapture log;
  rig.slider->SetValue(5.0f);
  ASSERT_EQ(gun.IndexZoom, 5);
  test.Frames(10);
  // Once for the slider's change, not once a frame.
  EXPECT_EQ(log.Count("ZoomFOVLists has no entry 5"), 1);
  EXPECT_FLOAT_EQ(rig.view->fieldOfView(), 60.0f);
}

TEST_F(GunZoomTest, OffsetAdjustAddsUp) {
  for (int i = 0; i < 3; ++i) gun.OffsetAdjust(0.0f, 1.0f);
  EXPECT_EQ(gun.Offset, platform::Vector2(0.0f, 3.0f));
}

}  // namespace
