#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/backends/gl/ScreenPresenter.h"
#include "platform/backends/sdl/Window.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "support/GlLeakPause.h"
#include "support/OffscreenDriver.h"
#include "support/TestEngine.h"

namespace {

using platform::Color;
using platform::Color32;
using platform::GameObject;
using platform::Vector2;

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// The window's presenter on an offscreen context, over a black scene.
class GlRendererScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::OffscreenDriverBuiltIn()) GTEST_SKIP() << "this SDL has no offscreen video driver";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::Window::Settings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    std::string error;
    testing_support::GlLeakPause pause;
    window = platform::Window::Create(settings, &error);
    ASSERT_NE(window, nullptr) << error;
    presenter = platform::ScreenPresenter::Create(window->glLoader(), window->isGles(), &error);
    ASSERT_NE(presenter, nullptr) << error;
    test->screen().SetSize(kWidth, kHeight);
    test->SetPresenter(presenter.get());
    GameObject& eye = test->CreateObject("Eye");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.SetClearFlags(platform::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    canvas = &test->CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::RectLayout>();
  }
  void TearDown() override { test->SetPresenter(nullptr); }

  // A rectangle of the canvas, by its bottom-left corner in pixels.
  GameObject& Box(const char* name, platform::Rect rect) {
    GameObject& object = test->activeScene().CreateObject(name, &canvas->transform());
    auto& layout = object.AddComponent<platform::RectLayout>();
    layout.anchorMin = layout.anchorMax = layout.pivot = Vector2{0, 0};
    layout.sizeDelta = {rect.width, rect.height};
    layout.anchoredPosition = {rect.x, rect.y};
    return object;
  }

  Color32 Pixel(const platform::Bitmap& frame, int x, int yFromBottom) {
    const std::uint8_t* p =
        &frame.pixels[(static_cast<std::size_t>(kHeight - 1 - yFromBottom) * kWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  platform::Bitmap Frame() {
    test.Frames(1);
    std::optional<platform::Bitmap> frame = presenter->Capture(kWidth, kHeight);
    EXPECT_TRUE(frame.has_value());
    return frame.value_or(platform::Bitmap{});
  }

  testing_support::TestEngine test;
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::ScreenPresenter> presenter;
  GameObject* canvas = nullptr;
};

TEST_F(GlRendererScreenTest, TextInksInsideItsRectangleAndNowhereElse) {
  const platform::Rect area{40, 60, 200, 50};
  auto& text = Box("Label", area).AddComponent<platform::Text>();
  text.text = "Hello range";
  text.fontSize = 28;
  text.color = Color::White();
  const platform::Bitmap frame = Frame();
  ASSERT_EQ(frame.width, kWidth);
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (Pixel(frame, x, y).r < 64) continue;
      (area.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) ? inside
                                                                                   : outside)++;
    }
  }
  EXPECT_GT(inside, 100) << "the glyphs are drawn";
  EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererScreenTest, AClickOnADrawnButtonReachesItsListener) {
  GameObject& button = Box("Button", {100, 80, 120, 40});
  button.AddComponent<platform::Image>().color = Color::Red();
  int clicks = 0;
  button.AddComponent<platform::Button>().onClick.AddListener([&] { ++clicks; });
  const platform::Bitmap frame = Frame();
  EXPECT_EQ(Pixel(frame, 160, 100), (Color32{255, 0, 0, 255})) << "the button is drawn there";
  EXPECT_EQ(Pixel(frame, 60, 100), (Color32{0, 0, 0, 255}));

  platform::Input& input = test->input();
  input.SetMousePosition({160, 100});
  input.SetMouseButton(0, true);
  test.Frames(1);
  input.SetMouseButton(0, false);
  test.Frames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
