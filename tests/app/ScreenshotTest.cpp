#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "app/GameWindowParts.h"
#include "app/WindowRunner.h"
#include "platform/base/LogCapture.h"
#include "platform/device/ImageDecoder.h"
#include "scenes/BuildList.h"
#include "support/GlLeakPause.h"
#include "support/TestEngine.h"

namespace {

std::optional<platform::Bitmap> ReadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  std::optional<platform::Bitmap> picture = platform::ImageDecoder::Decode(bytes, &error);
  EXPECT_TRUE(picture.has_value()) << file << ": " << error;
  return picture;
}

// A script's screenshot in the window, next to one that cannot be written: the
// first is a picture of the window's size, the second a log line, and the run
// goes on to the script's quit.
TEST(ScreenshotTest, AScriptedScreenshotInTheWindowWritesAPngAndABadOneIsLogged) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path folder = testing_support::MakeTempFolder();
  const std::filesystem::path shot = folder / "scripted.png";
  std::ofstream(folder / "input.txt") << "0 screenshot " << shot.string() << "\n"
                                      << "0 screenshot " << (folder / "none" / "x.png").string()
                                      << "\n0.3 quit\n";
  app::WindowOptions options;
  options.frames = 10'000;  // the script ends the run
  options.maxFps = 60;
  options.width = 320;
  options.height = 200;
  options.hidden = true;
  options.dataFolder = folder / "data";
  options.inputScript = folder / "input.txt";
  platform::LogCapture log;
  {
    testing_support::GlLeakPause pause;
    EXPECT_EQ(
        app::WindowRunner::Run(options, scenes::BuildList::Make(), app::GameWindowParts::Make()),
        0);
  }
  const std::optional<platform::Bitmap> picture = ReadPng(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 320);
  EXPECT_EQ(picture->height, 200);
  EXPECT_TRUE(log.Contains("Screenshot not written: cannot write " +
                           (folder / "none" / "x.png").string() + ": "));
  EXPECT_TRUE(log.Contains("Window run ended"));
  EXPECT_FALSE(log.Contains("after 10000 frames")) << "the script's quit ends the run";
  std::filesystem::remove_all(folder);
}

TEST(ScreenshotTest, WritesAPngOfTheWindowSizeThatIsNotOneColour) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path folder = testing_support::MakeTempFolder();
  app::WindowOptions options;
  options.frames = 20;
  options.scene = "MainMenu";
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
  EXPECT_GT(colours.size(), 50u) << "the skyline, its windows, the buttons and their text";
  std::filesystem::remove_all(folder);
}

}  // namespace
