#include <gtest/gtest.h>

#include <string>

#include "platform/base/LogCapture.h"
#include "platform/ui/GuiSkin.h"
#include "platform/ui/Overlay.h"
#include "support/TestEngine.h"

namespace {

using platform::GuiStyle;
using platform::Overlay;
using platform::Rect;
using platform::TextAnchor;
using testing_support::TestEngine;

// Draws a strip along the top as a frame-time readout would, sized from the screen.
class TopStrip : public platform::Cloneable<TopStrip> {
 public:
  void OnGUI() override {
    Overlay& overlay = Service<platform::Overlay>();
    const int height = overlay.screenHeight();
    GuiStyle style;
    style.fontSize = height * 2 / 20;
    style.alignment = TextAnchor::UpperLeft;
    overlay.Label(
        Rect{0, 0, static_cast<float>(overlay.screenWidth()), static_cast<float>(height * 2 / 100)},
        "frame " + std::to_string(++frames), style);
  }
  int frames = 0;
};

// Draws from the wrong hook.
class UpdateDrawer : public platform::Cloneable<UpdateDrawer> {
 public:
  void Update() override {
    Service<platform::Overlay>().Label({0, 0, 10, 10}, "early");
    Service<platform::Overlay>().Label({0, 0, 10, 10}, "again");
  }
};

TEST(OverlayTest, LabelsLastOneFrame) {
  TestEngine test;
  test->screen().SetSize(1920, 1080);
  auto& strip = test->CreateObject("Fps").AddComponent<TopStrip>();

  test.Frames(2);
  const auto& commands = test->overlay().commands();
  ASSERT_EQ(commands.size(), 1u) << "the first frame's label was cleared";
  EXPECT_EQ(commands[0].text, "frame 2");
  EXPECT_EQ(commands[0].rect, (Rect{0, 0, 1920, 21}));
  EXPECT_EQ(commands[0].style.fontSize, 108);

  strip.SetEnabled(false);
  test.Frames(1);
  EXPECT_TRUE(test->overlay().commands().empty());
}

TEST(OverlayTest, LabelsOutsideOnGuiAreLoggedOncePerFrameAndIgnored) {
  TestEngine test;
  test->CreateObject("Drawer").AddComponent<UpdateDrawer>();
  platform::LogCapture log;
  test.Frames(2);
  EXPECT_EQ(log.Count("outside OnGUI"), 2);
  EXPECT_TRUE(log.Contains("early"));
  test->overlay().Label({0, 0, 10, 10}, "between frames");
  EXPECT_TRUE(test->overlay().commands().empty());
}

TEST(GuiSkinTest, FindsStylesByNameAndFallsBackToTheLabel) {
  platform::GuiSkin skin;
  skin.label.fontSize = 35;
  GuiStyle big;
  big.fontSize = 60;
  skin.SetStyle("big", big);

  platform::LogCapture log;
  EXPECT_EQ(skin.GetStyle("big"), big);
  EXPECT_EQ(skin.GetStyle("label").fontSize, 35);
  EXPECT_EQ(skin.GetStyle("missing").fontSize, 35);
  EXPECT_TRUE(log.Contains("'missing' not found"));
}

}  // namespace
