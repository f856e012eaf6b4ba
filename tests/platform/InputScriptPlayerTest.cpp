#include "platform/input/InputScriptPlayer.h"

#include <gtest/gtest.h>

#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::Input;
using platform::InputScript;
using platform::InputScriptPlayer;
using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;
using testing_support::TestEngine;

class InputScriptPlayerTest : public testing::Test {
 protected:
  void Play(std::string_view text, InputScriptPlayer::ScreenshotTaker shots = {}) {
    std::vector<std::string> errors;
    std::optional<InputScript> script = InputScript::Parse(text, &errors);
    ASSERT_TRUE(script) << testing::PrintToString(errors);
    test->input().AddFeeder(
        InputScriptPlayer(std::move(*script), [this] { ++quits; }, std::move(shots)));
  }
  // Runs frames up to the one that ends at that many frames of real time.
  void ToFrame(int frame) { test.Frames(frame - static_cast<int>(test->time().frameCount())); }
  Input& input() { return test->input(); }

  TestEngine test;
  int quits = 0;
};

TEST_F(InputScriptPlayerTest, ACommandActsOnTheFirstFrameThatReachesItsTime) {
  Play("0.5 press Fire1\n0.5 release Fire1\n1.0 quit\n");
  ToFrame(29);
  EXPECT_FALSE(input().GetButton("Fire1"));
  ToFrame(30);  // real time 0.5
  EXPECT_TRUE(input().GetButtonDown("Fire1"));
  ToFrame(31);
  EXPECT_TRUE(input().GetButtonUp("Fire1")) << "a release in the same frame is not lost";
  ToFrame(59);
  EXPECT_EQ(quits, 0);
  ToFrame(60);
  EXPECT_EQ(quits, 1);
}

TEST_F(InputScriptPlayerTest, HoldReleasesAfterItsTime) {
  Play("0.1 hold Fire2 0.25\n");
  ToFrame(6);
  EXPECT_TRUE(input().GetButtonDown("Fire2"));
  ToFrame(20);
  EXPECT_TRUE(input().GetButton("Fire2"));
  ToFrame(21);  // 0.35 s
  EXPECT_TRUE(input().GetButtonUp("Fire2"));
}

TEST_F(InputScriptPlayerTest, AxesHoldWhileMotionCountsOnce) {
  Play("0 axis Horizontal 0.5\n0 move Mouse X 5\n0 key escape down\n0.5 axis Horizontal 0\n");
  ToFrame(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 5);
  EXPECT_TRUE(input().GetKeyDown("escape"));
  ToFrame(2);
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.5f);
  EXPECT_EQ(input().GetAxis("Mouse X"), 0);
  ToFrame(30);
  EXPECT_EQ(input().GetAxis("Horizontal"), 0);
}

TEST_F(InputScriptPlayerTest, ATapTouchesAndClicksOnOneFrameAndLiftsOnTheNext) {
  Play("0.1 tap 640 360\n");
  ToFrame(6);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input().touches()[0].position, (Vector2{640, 360}));
  EXPECT_EQ(input().mousePosition(), (Vector2{640, 360}));
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  ToFrame(7);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  ToFrame(8);
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputScriptPlayerTest, LookSetsAndClearsTheLookTarget) {
  Play("0.1 look 10 2 300\n0.2 look clear\n");
  ToFrame(6);
  ASSERT_TRUE(input().lookTarget());
  EXPECT_EQ(*input().lookTarget(), (Vector3{10, 2, 300}));
  ToFrame(12);
  EXPECT_FALSE(input().lookTarget());
}

TEST_F(InputScriptPlayerTest, ScreenshotsGoToTheTakerOnTheFrameOfTheirTime) {
  std::vector<std::pair<std::int64_t, std::string>> taken;
  Play("0.5 screenshot a.png\n0.5 screenshot b.png\n1 screenshot c.png\n",
       [&](const std::string& file) { taken.emplace_back(test->time().frameCount(), file); });
  ToFrame(60);
  // Frame 30 is the one that ends at 0.5 s of real time.
  EXPECT_EQ(taken, (std::vector<std::pair<std::int64_t, std::string>>{
                       {30, "a.png"}, {30, "b.png"}, {60, "c.png"}}));
}

TEST_F(InputScriptPlayerTest, WithoutATakerTheFirstScreenshotSaysSoOnceAndTheRestGoOn) {
  platform::LogCapture log;
  Play("0.1 screenshot a.png\n0.2 screenshot b.png\n0.3 press Fire1\n");
  ToFrame(20);
  EXPECT_EQ(log.Count("screenshot 'a.png' skipped"), 1);
  EXPECT_EQ(log.Count("skipped"), 1);
  EXPECT_TRUE(input().GetButton("Fire1"));
}

}  // namespace
