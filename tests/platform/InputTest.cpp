#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/internal/EngineSide.h"
#include "platform/scene/Time.h"

namespace {

using platform::Input;
using platform::Time;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;

// A bare input on its own clock: every call is one frame's input step.
class InputTest : public testing::Test {
 protected:
  void Frame() {
    time.BeginFrame(1.0 / 60.0, platform::EngineSide{});
    input.Sample(time, platform::EngineSide{});
  }
  // Down, pressed and released of "Fire1" on this frame, as "Dpr" with '-' for false.
  std::string Fire1() const {
    return {input.GetButton("Fire1") ? 'D' : '-', input.GetButtonDown("Fire1") ? 'p' : '-',
            input.GetButtonUp("Fire1") ? 'r' : '-'};
  }

  Time time;
  Input input;
};

TEST_F(InputTest, EveryEdgeFedBetweenFramesIsSeenOnAFrameOfItsOwn) {
  struct Case {
    const char* name;
    std::vector<bool> fed;  // changes fed before the first frame
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"press and release", {true, false}, {"Dp-", "--r", "---"}},
      {"press, release, press", {true, false, true}, {"Dp-", "--r", "Dp-", "D--"}},
      {"a repeated press does not delay the release", {true, true, false}, {"Dp-", "--r", "---"}},
      {"a release of an idle button is no edge", {false}, {"---"}},
  };
  for (const Case& c : cases) {
    Input fresh;
    std::swap(input, fresh);
    for (bool down : c.fed) input.SetButton("Fire1", down);
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      Frame();
      seen.push_back(Fire1());
    }
    EXPECT_EQ(seen, c.frames) << c.name;
  }
}

TEST_F(InputTest, KeysAndMouseButtonsHaveEdgesOfTheirOwn) {
  input.SetKey("escape", true);
  input.SetMouseButton(0, true);
  Frame();
  EXPECT_TRUE(input.GetKeyDown("escape"));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetButton("Fire1"));
  EXPECT_FALSE(input.GetKey("r"));
  input.SetKey("escape", false);
  Frame();
  EXPECT_TRUE(input.GetKeyUp("escape"));
  EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(InputTest, HeldAxesKeepTheirValueWhileMotionCountsForOneFrame) {
  input.SetAxis("Horizontal", 0.5f);
  input.AddAxisMotion("Mouse X", 2);
  input.AddAxisMotion("Mouse X", 3);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0) << "nothing changes before the input step";
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);

  input.SetAxis("Mouse X", 1);  // a held value and motion add up
  input.AddAxisMotion("Mouse X", 2);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3);
  EXPECT_EQ(input.GetAxis("Unknown"), 0);
}

TEST_F(InputTest, FingersRestWhenNotFedAgainAndLiftedOnesGoAFrameLater) {
  input.SetTouches({{1, {10, 20}, {}, TouchPhase::Began}, {2, {30, 40}, {}, TouchPhase::Began}});
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(1)->fingerId, 2);

  input.SetTouches(
      {{1, {15, 20}, {5, 0}, TouchPhase::Moved}, {2, {30, 40}, {}, TouchPhase::Ended}});
  Frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.touches()[1].phase, TouchPhase::Ended);

  Frame();  // nothing fed
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touches()[0].position, (Vector2{15, 20}));
  EXPECT_EQ(input.touches()[0].deltaPosition, Vector2::Zero());
}

TEST_F(InputTest, AMissingTouchIsNullAndLogged) {
  input.SetTouches({{0, {1, 1}, {}, TouchPhase::Began}});
  Frame();
  platform::LogCapture log;
  EXPECT_EQ(input.GetTouch(1), nullptr);
  EXPECT_EQ(input.GetTouch(-1), nullptr);
  EXPECT_EQ(log.Count("Touch "), 2);
  EXPECT_TRUE(log.Contains("Touch 1 requested with 1 touches"));
}

TEST_F(InputTest, MousePositionAndLookTargetHoldUntilFedAgain) {
  input.SetMousePosition({640, 360});
  input.SetLookTarget(Vector3{10, 2, 300});
  Frame();
  Frame();
  EXPECT_EQ(input.mousePosition(), (Vector2{640, 360}));
  ASSERT_TRUE(input.lookTarget());
  EXPECT_EQ(*input.lookTarget(), (Vector3{10, 2, 300}));
  input.SetLookTarget(std::nullopt);
  Frame();
  EXPECT_FALSE(input.lookTarget());
}

TEST_F(InputTest, FeedersRunAtTheInputStepAndMayAddFeeders) {
  int runs = 0;
  input.AddFeeder([&](Input& fed, const Time&) {
    if (runs++ == 0) {
      fed.AddFeeder([](Input& inner, const Time&) { inner.AddAxisMotion("Mouse Y", 1); });
    }
    fed.SetButton("Fire1", true);
  });
  Frame();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(input.GetButtonDown("Fire1"));
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 1) << "a feeder added while sampling runs at once";
}

}  // namespace
