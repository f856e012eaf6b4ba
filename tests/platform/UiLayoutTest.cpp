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

namespace {

// Rectangles laid out on the 1280 x 720 reference, and where they land in pixels:
// a corner label, a button pinned to the top-right corner, a centred panel.
struct ScreenCase {
  int width;
  int height;
  Rect corner;
  Rect topRight;
  Rect panel;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height;
}

void ExpectNear(const Rect& actual, const Rect& expected) {
  constexpr float kSlack = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, kSlack);
  EXPECT_NEAR(actual.y, expected.y, kSlack);
  EXPECT_NEAR(actual.width, expected.width, kSlack);
  EXPECT_NEAR(actual.height, expected.height, kSlack);
}

class CanvasScreenSizeTest : public testing::TestWithParam<ScreenCase> {};

// The scale follows the screen's height, so that a screen wider than the reference
// (21:9) keeps everything made for 720 units of height on screen.
TEST_P(CanvasScreenSizeTest, ReferenceLayoutLandsScaledByTheHeight) {
  const ScreenCase& c = GetParam();
  UiFixture ui;
  ui.engine().screen().SetSize(c.width, c.height);
  ui.canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  platform::GameObject& corner = ui.Place("Corner", {10, 20, 200, 100});
  auto& topRight = *ui.Place("TopRight", {0, 0, 200, 100}).GetComponent<RectLayout>();
  topRight.anchorMin = topRight.anchorMax = topRight.pivot = {1, 1};
  topRight.anchoredPosition = {-20, -10};
  auto& panel = *ui.Place("Panel", {0, 0, 600, 600}).GetComponent<RectLayout>();
  panel.anchorMin = panel.anchorMax = panel.pivot = {0.5f, 0.5f};
  panel.anchoredPosition = {0, 0};

  ExpectNear(corner.GetComponent<RectLayout>()->ScreenRect(), c.corner);
  ExpectNear(topRight.ScreenRect(), c.topRight);
  ExpectNear(panel.ScreenRect(), c.panel);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScreenSizeTest,
    testing::Values(
        ScreenCase{640, 360, {5, 10, 100, 50}, {530, 305, 100, 50}, {170, 30, 300, 300}},
        ScreenCase{1280, 720, {10, 20, 200, 100}, {1060, 610, 200, 100}, {340, 60, 600, 600}},
        ScreenCase{1920, 1080, {15, 30, 300, 150}, {1590, 915, 300, 150}, {510, 90, 900, 900}},
        ScreenCase{3840, 2160, {30, 60, 600, 300}, {3180, 1830, 600, 300},
                   {1020, 180, 1800, 1800}},
        ScreenCase{2560, 1080, {15, 30, 300, 150}, {2230, 915, 300, 150}, {830, 90, 900, 900}}));

}  // namespace
