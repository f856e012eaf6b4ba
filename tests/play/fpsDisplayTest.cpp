/*
 * Checks the on-screen frame-time label: how deltaTime is smoothed, the text made from it, and the
 * strip and font sizes. Each case builds its own scene, runs frames and reads the single label
 * drawn. The measurement follows scaled time, so the time scale can lower or freeze it.
 */
#include "play/fpsDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/base/Rect.h"
#include "platform/ui/Overlay.h"
#include "scenes/FpsDisplayPart.h"
#include "support/TestEngine.h"

namespace {

using platform::Rect;
using play::fpsDisplay;
using testing_support::TestEngine;

struct FpsScene {
  explicit FpsScene(int width = 1920, int height = 1080) {
    test->screen().SetSize(width, height);
  }
  const platform::OverlayLabel& Label() {
    const auto& labels = test->overlay().commands();
    EXPECT_EQ(labels.size(), 1u);
    return labels.front();
  }

  // Must stay declared before the display, whose initialiser uses this engine's active scene.
  TestEngine test;
  fpsDisplay& display = scenes::AddFpsDisplay(test->activeScene());
};

TEST(fpsDisplayTest, SettlesOnTheScaledFrameTime) {
  struct Case {
    float timeScale;
    const char* text;
  };
  // At half speed a 16.7 ms frame counts as 8.3 ms, hence 120 fps. The average starts at 0, and
  // 120 frames close the gap.
  for (Case c : {Case{1.0f, "16.7 ms (60 fps)"}, Case{0.5f, "8.3 ms (120 fps)"}}) {
    FpsScene scene;
    scene.test->time().SetTimeScale(c.timeScale);
    scene.test.Frames(120);
    EXPECT_EQ(scene.Label().text, c.text);
  }
}

TEST(fpsDisplayTest, EachFrameClosesATenthOfTheGap) {
  FpsScene scene;
  scene.test.Frames(1);
  const float first = scene.display.deltaTime;
  EXPECT_NEAR(first, 0.1 * TestEngine::kFrame, 1e-6);
  scene.test.Frames(1);
  EXPECT_NEAR(scene.display.deltaTime, first + (TestEngine::kFrame - first) * 0.1, 1e-6);
}

TEST(fpsDisplayTest, StripAndFontFollowTheScreenHeight) {
  struct Case {
    int width;
    int height;
    float strip;
    int fontSize;
  };
  // The strip is 2% of the height with the fraction dropped, so 1080 gives 21 and 49 gives 0. The
  // font is a tenth, so 49 gives 4.
  for (Case c : {Case{1920, 1080, 21, 108}, Case{1280, 720, 14, 72}, Case{320, 49, 0, 4}}) {
    FpsScene scene(c.width, c.height);
    scene.test.Frames(1);
    const platform::OverlayLabel& label = scene.Label();
    EXPECT_EQ(label.rect, (Rect{0, 0, static_cast<float>(c.width), c.strip})) << c.height;
    EXPECT_EQ(label.style.fontSize, c.fontSize) << c.height;
    EXPECT_EQ(label.style.alignment, platform::TextAnchor::UpperLeft);
    EXPECT_EQ(label.style.textColor, platform::Color::White());
  }
}

TEST(fpsDisplayTest, NoRateBeforeTheFirstAveragedFrame) {
  FpsScene scene;
  scene.test->time().SetTimeScale(0);
  scene.test.Frames(3);
  EXPECT_EQ(scene.display.deltaTime, 0.0f);
  EXPECT_EQ(scene.Label().text, "0.0 ms (-- fps)");
}

TEST(fpsDisplayTest, ALongPauseDecaysTheRateAwayInsteadOfShowingInfinity) {
  FpsScene scene;
  scene.test.Frames(300);
  scene.test->time().SetTimeScale(0);
  scene.test.Frames(30);
  // Thirty frames at a tenth each leave 0.9^30, about 4.2%, of 16.7 ms.
  EXPECT_EQ(scene.Label().text, "0.7 ms (1415 fps)") << "the rate grows while paused";
  scene.test.Frames(2000);
  // The average sticks on a subnormal whose reciprocal is infinite.
  EXPECT_EQ(std::fpclassify(scene.display.deltaTime), FP_SUBNORMAL);
  EXPECT_EQ(scene.Label().text, "0.0 ms (-- fps)");
}

TEST(fpsDisplayTest, TheRateShowsOnlyAboveTheFloor) {
  // The floor itself shows no rate, so the comparison is strict.
  EXPECT_EQ(fpsDisplay::Readout(fpsDisplay::kRateFloor), "0.0 ms (-- fps)");
  EXPECT_EQ(fpsDisplay::Readout(0.05f), "50.0 ms (20 fps)");
  EXPECT_EQ(fpsDisplay::Readout(4e-6f), "0.0 ms (250000 fps)");
}

}  // namespace
