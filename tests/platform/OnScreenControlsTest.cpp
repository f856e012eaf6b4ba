#include "platform/ui/OnScreenControls.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace {

using platform::Input;
using platform::OnScreenControls;
using platform::Touch;
using platform::TouchPhase;
using testing_support::TestEngine;

// The default 1280 x 720 screen; positions are given in normalised coordinates.
Touch Finger(int id, float x, float y, TouchPhase phase) {
  return {id, {x * 1280, y * 720}, {}, phase};
}

class OnScreenControlsTest : public testing::Test {
 protected:
  // The controls read a frame's touches and feed the next frame.
  void Feed(std::vector<Touch> touches) {
    input().SetTouches(std::move(touches));
    test.Frames(2);
  }
  Input& input() { return test->input(); }

  TestEngine test;
  OnScreenControls& controls = test->CreateObject("Controls").AddComponent<OnScreenControls>();
};

TEST_F(OnScreenControlsTest, ButtonsHoldWhileTheirFingerIsDownWhereverItSlides) {
  struct Case {
    const char* button;
    float x, y;
  };
  for (const Case& c : {Case{"Fire1", 0.9f, 0.2f}, Case{"Fire2", 0.9f, 0.5f}}) {
    input().SetTouches({Finger(3, c.x, c.y, TouchPhase::Began)});
    test.Frames(1);
    EXPECT_FALSE(input().GetButton(c.button)) << "one frame later, not at once";
    test.Frames(1);
    EXPECT_TRUE(input().GetButtonDown(c.button)) << c.button;
    Feed({Finger(3, 0.5f, 0.5f, TouchPhase::Moved)});
    EXPECT_TRUE(input().GetButton(c.button)) << "sliding off keeps it held";
    Feed({Finger(3, 0.5f, 0.5f, TouchPhase::Ended)});
    EXPECT_TRUE(input().GetButtonUp(c.button));
  }
  EXPECT_EQ(input().GetAxis("Mouse X"), 0) << "a button's finger does not look";
}

TEST_F(OnScreenControlsTest, ALookDragFeedsMotionScaledBySensitivity) {
  controls.lookSensitivity = 50;
  Feed({Finger(1, 0.5f, 0.5f, TouchPhase::Began)});
  EXPECT_EQ(input().GetAxis("Mouse X"), 0);
  input().SetTouches({{1, {640 + 72, 360 - 36}, {72, -36}, TouchPhase::Moved}});
  test.Frames(2);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 72.0f / 720 * 50);  // a tenth of the height: 5
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), -36.0f / 720 * 50);
  test.Frames(1);
  EXPECT_EQ(input().GetAxis("Mouse X"), 0) << "a resting finger stops the motion";
}

TEST_F(OnScreenControlsTest, TheStickHoldsAxesFromWhereTheFingerLandedUntilItLifts) {
  Feed({Finger(2, 0.2f, 0.3f, TouchPhase::Began)});
  EXPECT_EQ(input().GetAxis("Horizontal"), 0);
  Feed({{2, {0.2f * 1280 + 36, 0.3f * 720}, {}, TouchPhase::Moved}});  // half the radius right
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0);
  Feed({{2, {0.2f * 1280, 0.3f * 720 - 720}, {}, TouchPhase::Moved}});  // far down: clamped
  EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), -1);
  test.Frames(10);
  EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), -1) << "held while the finger rests";
  Feed({{2, {0.2f * 1280, 0}, {}, TouchPhase::Ended}});
  EXPECT_EQ(input().GetAxis("Vertical"), 0);
  EXPECT_EQ(input().GetAxis("Horizontal"), 0);
}

TEST_F(OnScreenControlsTest, FingersWorkTogetherAndOutsideEveryRegionDoNothing) {
  controls.lookRegion = {0.5f, 0.5f, 0.2f, 0.2f};
  Feed({Finger(0, 0.9f, 0.2f, TouchPhase::Began), Finger(1, 0.2f, 0.3f, TouchPhase::Began),
        Finger(2, 0.4f, 0.9f, TouchPhase::Began)});
  Feed({Finger(0, 0.9f, 0.2f, TouchPhase::Stationary), Finger(1, 0.3f, 0.3f, TouchPhase::Moved),
        Finger(2, 0.1f, 0.1f, TouchPhase::Moved)});
  EXPECT_TRUE(input().GetButton("Fire1"));
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1);
  EXPECT_EQ(input().GetAxis("Mouse X"), 0) << "finger 2 landed outside every region";
  EXPECT_EQ(input().GetAxis("Mouse Y"), 0);
}

TEST_F(OnScreenControlsTest, DisablingReleasesWhatItHolds) {
  Feed({Finger(0, 0.9f, 0.2f, TouchPhase::Began), Finger(1, 0.2f, 0.3f, TouchPhase::Began)});
  Feed({Finger(0, 0.9f, 0.2f, TouchPhase::Stationary), Finger(1, 0.0f, 0.3f, TouchPhase::Moved)});
  ASSERT_TRUE(input().GetButton("Fire1"));
  ASSERT_FLOAT_EQ(input().GetAxis("Horizontal"), -1);
  controls.SetEnabled(false);
  test.Frames(1);
  EXPECT_TRUE(input().GetButtonUp("Fire1"));
  EXPECT_EQ(input().GetAxis("Horizontal"), 0);
}

TEST_F(OnScreenControlsTest, ACopyKeepsTheLayoutButNothingOfWhatTheOriginalHolds) {
  controls.stickRadius = 0.2f;
  Feed({Finger(0, 0.9f, 0.2f, TouchPhase::Began)});
  ASSERT_TRUE(input().GetButton("Fire1"));
  auto& copy =
      static_cast<OnScreenControls&>(test->CreateObject("Second").AddComponent(controls.Clone()));
  EXPECT_EQ(copy.stickRadius, 0.2f);
  copy.fireButton = {};  // the copy takes the finger for a look
  test.Frames(1);
  copy.SetEnabled(false);
  test.Frames(2);
  EXPECT_TRUE(input().GetButton("Fire1")) << "the copy released what only the original held";
}

}  // namespace
