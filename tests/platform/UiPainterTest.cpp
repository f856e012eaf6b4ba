#include <gtest/gtest.h>

#include <filesystem>

#include "FontFixture.h"
#include "UiFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPainter.h"

namespace {

using platform::Color;
using platform::Image;
using platform::Rect;
using platform::UiDrawList;
using platform::UiQuad;

class UiPainterTest : public testing::Test {
 protected:
  UiDrawList Paint() {
    UiDrawList list;
    list.quads.push_back({});  // a stale quad, which painting must clear
    painter.Paint(ui.engine().presentFrame(), list);
    return list;
  }
  Image& AddImage(const char* name, Rect pixels, Color color,
                  platform::GameObject* parent = nullptr) {
    auto& image = ui.Place(name, pixels, parent).AddComponent<Image>();
    image.color = color;
    return image;
  }

  testing_support::UiFixture ui;
  platform::FontLibrary fonts{{testing_support::kDejaVuSans},
                              platform::FontLibrary::SystemFontFolders()};
  platform::UiPainter painter{fonts};
};

TEST_F(UiPainterTest, ImageIsAQuadAtItsRectInItsColour) {
  AddImage("Panel", {10, 20, 300, 100}, Color::Green());
  const UiDrawList list = Paint();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].rect, (Rect{10, 20, 300, 100}));
  EXPECT_EQ(list.quads[0].color, Color::Green());
  EXPECT_EQ(list.quads[0].texture, nullptr);
}

TEST_F(UiPainterTest, FillCutsTheQuadAndItsSpriteFromTheLeft) {
  auto texture = platform::Texture::Create("Icons", 200, 100);
  Image& bar = AddImage("Bar", {0, 0, 400, 50}, Color::White());
  bar.sprite = platform::Sprite::Create(texture, {100, 50, 100, 50});
  bar.SetFillAmount(0.5f);
  const UiDrawList list = Paint();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].rect, (Rect{0, 0, 200, 50}));
  EXPECT_EQ(list.quads[0].texture, texture.get());
  EXPECT_EQ(list.quads[0].uv, (Rect{0.5f, 0.5f, 0.25f, 0.5f}));
  bar.SetFillAmount(0.0f);
  EXPECT_TRUE(Paint().quads.empty());
}

TEST_F(UiPainterTest, InactiveObjectsAndDisabledImagesAreSkipped) {
  Image& parent = AddImage("Parent", {0, 0, 400, 400}, Color::Red());
  AddImage("Child", {10, 10, 50, 50}, Color::Green(), &parent.gameObject());
  Image& off = AddImage("Off", {500, 0, 50, 50}, Color::White());
  off.SetEnabled(false);
  EXPECT_EQ(Paint().quads.size(), 2u);
  parent.gameObject().SetActive(false);
  EXPECT_TRUE(Paint().quads.empty());
}

TEST_F(UiPainterTest, CanvasesInSortingOrderChildrenAfterParents) {
  platform::Canvas& top = ui.AddCanvas("Top", 5);
  AddImage("OnTop", {0, 0, 10, 10}, Color::Red(), &top.gameObject());
  Image& back = AddImage("Back", {0, 0, 20, 20}, Color::Green());
  AddImage("Front", {0, 0, 30, 30}, Color::White(), &back.gameObject());
  const UiDrawList list = Paint();
  ASSERT_EQ(list.quads.size(), 3u);
  EXPECT_EQ(list.quads[0].color, Color::Green());
  EXPECT_EQ(list.quads[1].color, Color::White());
  EXPECT_EQ(list.quads[2].color, Color::Red());
}

TEST_F(UiPainterTest, ScaledCanvasScalesRectsAndText) {
  if (!std::filesystem::exists(testing_support::kDejaVuSans)) GTEST_SKIP();
  AddImage("Panel", {10, 20, 30, 40}, Color::Green());
  ui.Place("Label", {0, 100, 200, 60}).AddComponent<platform::Text>().text = "H";
  const float unscaledHeight = Paint().quads.at(1).rect.height;
  ui.canvas.constantScale = 2.0f;
  const UiDrawList list = Paint();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[0].rect, (Rect{20, 40, 60, 80}));
  EXPECT_NEAR(list.quads[1].rect.height, 2.0f * unscaledHeight, 1.0f);
  EXPECT_GE(list.quads[1].rect.y, 200.0f);
}

TEST_F(UiPainterTest, TextDrawsItsGlyphsInsideItsRect) {
  if (!std::filesystem::exists(testing_support::kDejaVuSans)) GTEST_SKIP();
  auto& text = ui.Place("Label", {100, 200, 300, 60}).AddComponent<platform::Text>();
  text.text = "Play <size=30>now</size>";
  text.color = Color::Red();
  const UiDrawList list = Paint();
  ASSERT_EQ(list.quads.size(), 7u);
  for (const UiQuad& quad : list.quads) {
    EXPECT_GE(quad.rect.x, 100.0f);
    EXPECT_LE(quad.rect.xMax(), 400.0f);
    EXPECT_GE(quad.rect.y, 200.0f);
    EXPECT_LE(quad.rect.yMax(), 260.0f);
    EXPECT_EQ(quad.color, Color::Red());
  }
  EXPECT_GT(list.quads[4].rect.height, list.quads[0].rect.height);
}

// Records one label each OnGUI pass, as a frame-time readout would.
class LabelDrawer : public platform::Cloneable<LabelDrawer> {
 public:
  void OnGUI() override {
    platform::GuiStyle style;
    style.fontSize = 20;
    style.alignment = platform::TextAnchor::UpperLeft;
    Service<platform::Overlay>().Label({10, 20, 200, 50}, "Fps", style);
  }
};

TEST_F(UiPainterTest, OverlayLabelsComeLastMeasuredFromTheTop) {
  if (!std::filesystem::exists(testing_support::kDejaVuSans)) GTEST_SKIP();
  AddImage("Panel", {0, 0, 1280, 720}, Color::Green());
  ui.test->CreateObject("Hud").AddComponent<LabelDrawer>();
  ui.test.Frames(1);
  const UiDrawList list = Paint();
  ASSERT_EQ(list.quads.size(), 4u);
  EXPECT_EQ(list.quads[0].color, Color::Green());
  // 720 - 20 - 50: the label's rect runs from y 650 to 700 measured from the bottom.
  for (std::size_t i = 1; i < list.quads.size(); ++i) {
    EXPECT_GE(list.quads[i].rect.x, 10.0f);
    EXPECT_GE(list.quads[i].rect.y, 650.0f);
    EXPECT_LE(list.quads[i].rect.yMax(), 700.0f);
    EXPECT_GT(list.quads[i].rect.yMax(), 700.0f - 20.0f);  // upper-left: near the top
  }
}

TEST_F(UiPainterTest, SliderWithoutVisualsGetsTrackFillAndHandle) {
  platform::GameObject& object = ui.Place("Volume", {100, 100, 200, 20});
  auto& slider = object.AddComponent<platform::Slider>();
  slider.SetValue(0.25f);
  UiDrawList list = Paint();
  ASSERT_EQ(list.quads.size(), 3u);
  EXPECT_EQ(list.quads[0].rect.width, 200.0f);                                // track
  EXPECT_EQ(list.quads[1].rect.width, 50.0f);                                 // fill
  EXPECT_EQ(list.quads[2].rect.x + list.quads[2].rect.width * 0.5f, 150.0f);  // handle
  // Built with visuals, it draws only those.
  AddImage("Fill", {0, 0, 50, 20}, Color::Green(), &object);
  list = Paint();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].color, Color::Green());
}

TEST(UiPainterMissingFontTest, TextsAreSkippedWithOneLogLine) {
  testing_support::UiFixture ui;
  platform::LogCapture log;
  platform::FontLibrary fonts({"/nonexistent/font.ttf"},
                              platform::FontLibrary::SystemFontFolders());
  platform::UiPainter painter(fonts);
  ui.Place("Label", {0, 0, 100, 40}).AddComponent<platform::Text>().text = "Hello";
  ui.Place("Panel", {0, 0, 10, 10}).AddComponent<Image>();
  UiDrawList list;
  painter.Paint(ui.engine().presentFrame(), list);
  painter.Paint(ui.engine().presentFrame(), list);
  EXPECT_EQ(list.quads.size(), 1u);  // the image still draws
  EXPECT_EQ(log.Count("fonts-dejavu-core"), 1);
}

}  // namespace
