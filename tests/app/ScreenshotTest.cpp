#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "app/GameWindowParts.h"
#include "app/WindowRunner.h"
#include "platform/device/ImageDecoder.h"
#include "scenes/BuildList.h"
#include "support/GlLeakPause.h"
#include "support/TestEngine.h"

namespace {

TEST(ScreenshotTest, WritesAPngOfTheWindowSizeThatIsNotOneColour) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path folder = testing_support::MakeTempFolder();
  app::WindowOptions options;
  options.frames = 20;
  options.scene = "DemoRange";
  options.width = 320;
  options.height = 200;
  options.dataFolder = folder / "data";
  options.screenshot = folder / "shot.png";
  {
    testing_support::GlLeakPause pause;
    ASSERT_EQ(
        app::WindowRunner::Run(options, scenes::BuildList::Make(), app::GameWindowParts::Make()),
        0);
  }
  std::ifstream file(*options.screenshot, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  std::string error;
  const std::optional<platform::Bitmap> shot = platform::ImageDecoder::Decode(bytes, &error);
  ASSERT_TRUE(shot.has_value()) << error;
  EXPECT_EQ(shot->width, 320);
  EXPECT_EQ(shot->height, 200);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < shot->pixels.size(); i += 4) {
    colours.insert(shot->pixels[i] << 16 | shot->pixels[i + 1] << 8 | shot->pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 50u) << "sky, grass, buildings and text";
  std::filesystem::remove_all(folder);
}

}  // namespace
