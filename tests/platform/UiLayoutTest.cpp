#include <gtest/gtest.h>

#include <ostream>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace {

using platform::Canvas;
using platform::CanvasScaleMode;
using platform::Rect;
using platform::RectLayout;
using platform::Vector2;
using testing_support::UiFixture;

struct LayoutCase {
  const char* name;
  Vector2 anchorMin;
  Vector2 anchorMax;
  Vector2 pivot;
  Vector2 sizeDelta;
  Vector2 anchoredPosition;
  Rect expected;  // on the 1280 x 720 screen
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

class RectLayoutOnScreenTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutOnScreenTest, PlacesAgainstTheScreen) {
  const LayoutCase& c = GetParam();
  UiFixture ui;
  auto& layout = ui.canvas.gameObject()
                     .scene()
                     .CreateObject("Panel", &ui.canvas.transform())
                     .AddComponent<RectLayout>();
  layout.anchorMin = c.anchorMin;
  layout.anchorMax = c.anchorMax;
  layout.pivot = c.pivot;
  layout.sizeDelta = c.sizeDelta;
  layout.anchoredPosition = c.anchoredPosition;
  EXPECT_EQ(layout.ScreenRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutOnScreenTest,
    testing::Values(
        LayoutCase{"Centre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {0, 0},
                   {540, 310, 200, 100}},
        LayoutCase{"CentreMoved",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {10, -20},
                   {550, 290, 200, 100}},
        LayoutCase{"Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        LayoutCase{"StretchWithMargins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-40, -20},
                   {0, 0},
                   {20, 10, 1240, 700}},
        LayoutCase{
            "BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}, {10, 10, 100, 50}},
        LayoutCase{
            "TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {1170, 660, 100, 50}},
        LayoutCase{"TopRightAnchorCentredPivot",
                   {1, 1},
                   {1, 1},
                   {0.5f, 0.5f},
                   {100, 50},
                   {0, 0},
                   {1230, 695, 100, 50}},
        LayoutCase{"BottomStrip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 0}, {0, 0, 1280, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectLayoutTest, NestsInTheNearestRectAbove) {
  UiFixture ui;
  platform::GameObject& panel = ui.Place("Panel", {100, 100, 400, 200});
  // An object without a rectangle between them does not reset the parent.
  platform::GameObject& group = panel.scene().CreateObject("Group", &panel.transform());
  auto& rightHalf =
      group.scene().CreateObject("RightHalf", &group.transform()).AddComponent<RectLayout>();
  rightHalf.anchorMin = {0.5f, 0};
  rightHalf.anchorMax = {1, 1};
  rightHalf.sizeDelta = {0, -20};
  EXPECT_EQ(rightHalf.ScreenRect(), (Rect{300, 110, 200, 180}));
}

TEST(RectLayoutTest, TheRootCanvasCoversTheScreenWhateverItsFields) {
  UiFixture ui;
  auto* layout = ui.canvas.gameObject().GetComponent<RectLayout>();
  layout->sizeDelta = {10, 10};
  ui.engine().screen().SetSize(800, 600);
  EXPECT_EQ(layout->ScreenRect(), (Rect{0, 0, 800, 600}));
}

struct ScaleCase {
  int screenWidth;
  int screenHeight;
  CanvasScaleMode mode;
  float match;
  float expected;
};

class CanvasScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ScalesFromTheReferenceResolution) {
  const ScaleCase& c = GetParam();
  UiFixture ui;
  ui.engine().screen().SetSize(c.screenWidth, c.screenHeight);
  ui.canvas.scaleMode = c.mode;
  ui.canvas.constantScale = 2;
  ui.canvas.matchWidthOrHeight = c.match;
  EXPECT_NEAR(ui.canvas.ScaleFactor(), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    testing::Values(ScaleCase{1920, 1080, CanvasScaleMode::ScaleWithScreenSize, 0, 1.5f},
                    ScaleCase{640, 360, CanvasScaleMode::ScaleWithScreenSize, 1, 0.5f},
                    // Twice as wide, as high: width alone, height alone, halfway in log space.
                    ScaleCase{2560, 720, CanvasScaleMode::ScaleWithScreenSize, 0, 2.0f},
                    ScaleCase{2560, 720, CanvasScaleMode::ScaleWithScreenSize, 1, 1.0f},
                    ScaleCase{2560, 720, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1.41421356f},
                    ScaleCase{1920, 1080, CanvasScaleMode::ConstantPixelSize, 0, 2.0f}));

TEST(RectLayoutTest, ScaledCanvasPlacesInPixels) {
  UiFixture ui;
  ui.engine().screen().SetSize(1920, 1080);
  ui.canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  platform::GameObject& corner = ui.Place("Corner", {10, 20, 200, 100});
  EXPECT_EQ(corner.GetComponent<RectLayout>()->ScreenRect(), (Rect{15, 30, 300, 150}));
}

}  // namespace
