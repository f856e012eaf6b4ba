/*
 * Draws the scope mask over a plain green world in a hidden window, and checks the picture the run
 * saves. DrawScope builds the scene, runs three frames and decodes the screenshot; the
 * parameterised test then samples its pixels inside and outside the ring for two window shapes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "app/GameWindowParts.h"
#include "app/WindowRunner.h"
#include "platform/device/ImageDecoder.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "scenes/ScopeMask.h"
#include "support/GlLeakPause.h"
#include "support/TestEngine.h"

namespace {

// A green world behind the scope, drawn in a window of that size; the picture.
std::optional<platform::Bitmap> DrawScope(int width, int height) {
  // Set before the run so that SDL needs neither a display nor a sound card.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path folder = testing_support::MakeTempFolder();
  platform::SceneList scenes;
  scenes.Add("Scope", [](platform::Scene& scene) {
    platform::GameObject& eye = scene.CreateObject("Eye");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<platform::Camera>();
    // With a solid green background, black in the picture can come only from what is drawn over
    // it.
    camera.SetClearFlags(platform::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(platform::Color::Green());
    platform::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::RectLayout>();
    canvas.AddComponent<platform::Canvas>().scaleMode =
        platform::CanvasScaleMode::ScaleWithScreenSize;
    auto& scope =
        scene.CreateObject("Scope", &canvas.transform()).AddComponent<platform::Image>();
    scenes::ScopeMask::Attach(scope, 512);
  });
  app::WindowOptions options;
  options.frames = 3;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.dataFolder = folder / "data";
  options.screenshot = folder / "scope.png";
  {
    testing_support::GlLeakPause pause;
    EXPECT_EQ(app::WindowRunner::Run(options, std::move(scenes), app::GameWindowParts::Make()), 0);
  }
  std::ifstream in(*options.screenshot, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  std::optional<platform::Bitmap> picture = platform::ImageDecoder::Decode(bytes, &error);
  EXPECT_TRUE(picture) << error;
  // The folder goes last, once the screenshot in it has been read into memory.
  std::filesystem::remove_all(folder);
  return picture;
}

class ScopeScreenTest : public testing::TestWithParam<std::pair<int, int>> {};

// Everything outside the ring is black, on the sides of a wide screen too, and
// the world shows inside it.
TEST_P(ScopeScreenTest, OutsideTheRingIsBlackAtEveryAspectRatio) {
  const auto [width, height] = GetParam();
  const std::optional<platform::Bitmap> picture = DrawScope(width, height);
  ASSERT_TRUE(picture);
  // The size must match first, because the pixel lookup below computes its offsets from the
  // requested width.
  ASSERT_EQ(picture->width, width);
  ASSERT_EQ(picture->height, height);
  const auto pixel = [&](int x, int y) {
    // Rows run from the top with four bytes a pixel: at width 640, pixel (1, 8) starts at (8 * 640
    // + 1) * 4 = 20484.
    const std::size_t at = (std::size_t(y) * width + x) * 4;
    return std::array<int, 3>{picture->pixels[at], picture->pixels[at + 1],
                              picture->pixels[at + 2]};
  };
  const float middleX = width / 2.0f;
  const float middleY = height / 2.0f;
  // Taken from the height alone, so both window shapes have the same ring: 0.94 * 360 / 2 = 169.2
  // pixels.
  const float clear = 0.94f * height / 2.0f;  // the ring's clear radius
  int black = 0;
  int outside = 0;
  for (int y = 1; y < height; y += 7) {
    for (int x = 1; x < width; x += 7) {
      // The added half measures from the pixel's centre, not its corner.
      const float distance = std::hypot(x + 0.5f - middleX, y + 0.5f - middleY);
      if (distance < clear + 3) continue;  // inside, or on the anti-aliased rim
      ++outside;
      black += pixel(x, y) == std::array<int, 3>{0, 0, 0};
    }
  }
  EXPECT_EQ(black, outside) << "pixels outside the ring that are not black";
  // Without this, a loop that sampled nothing would pass the comparison above as 0 == 0.
  EXPECT_GT(outside, 1000);
  // Off the reticle inside the ring: the green world.
  const auto inside = pixel(int(middleX + clear * 0.5f), int(middleY + clear * 0.4f));
  EXPECT_GT(inside[1], 200);
  // Low red as well as high green: a white picture would pass the green check alone.
  EXPECT_LT(inside[0], 50);
}

// Equal heights, so the wider window adds 100 pixels on each side that the mask must also blacken.
INSTANTIATE_TEST_SUITE_P(Screens, ScopeScreenTest,
                         testing::Values(std::pair{640, 360}, std::pair{840, 360}));

}  // namespace
