#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/GameWindowParts.h"
#include "app/WindowRunner.h"
#include "core/ProgressKeys.h"
#include "platform/device/ImageDecoder.h"
#include "platform/device/SettingsStore.h"
#include "scenes/BuildList.h"
#include "scenes/CityLayout.h"
#include "scenes/EmbeddedLevels.h"
#include "scenes/FigurePart.h"
#include "scenes/LevelContent.h"
#include "support/GlLeakPause.h"
#include "support/TestEngine.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

struct Rgb {
  int r, g, b;
};

// What a player sees, as pictures the game itself writes in its window.
class GamePicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    // An emulated run draws the city too slowly for a test.
    if (std::string(SNIPER_EMULATOR).size()) GTEST_SKIP() << "timed by the real clock";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Plays the scene in the window with the script, which must end in a quit, or with the
  // autoplayer on those levels, which must clear them.
  void Play(const std::string& scene, const std::string& script,
            std::optional<app::LevelRange> autoplay = std::nullopt) {
    app::WindowOptions options;
    if (!script.empty()) {
      std::ofstream(folder_ / "input.txt") << script;
      options.inputScript = folder_ / "input.txt";
    }
    options.autoplay = autoplay;
    options.frames = 6000;  // a run that does not end by itself stops here, and fails
    options.maxFps = autoplay ? 0 : 60;  // the autoplayer keeps its own clock
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.scene = scene;
    options.dataFolder = folder_ / "data";
    // The moments of the script fall on the same frames however busy the machine is.
    options.frameSeconds = 1.0 / 60;
    testing_support::GlLeakPause pause;
    ASSERT_EQ(
        app::WindowRunner::Run(options, scenes::BuildList::Make(), app::GameWindowParts::Make()),
        0);
  }

  std::optional<platform::Bitmap> Picture(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto picture = platform::ImageDecoder::Decode(bytes, &error);
    EXPECT_TRUE(picture) << name << ": " << error;
    return picture;
  }
  std::string Shot(const std::string& name) { return (folder_ / name).string(); }

  // x from the left, y from the top, as the picture's rows run.
  static Rgb At(const platform::Bitmap& picture, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
  }
  static bool Black(Rgb c) { return c.r < 12 && c.g < 12 && c.b < 12; }
  // Some pixel of the box around (x, y) passes the test.
  template <class Test>
  static bool AnyNear(const platform::Bitmap& picture, int x, int y, int radius, Test test) {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (test(At(picture, x + dx, y + dy))) return true;
    return false;
  }

  std::filesystem::path folder_ = testing_support::MakeTempFolder();
};

TEST_F(GamePicturesTest, TheMainMenuShowsItsTitleOverTheSkylineAndItsButtonColumn) {
  Play("MainMenu", "1.0 screenshot " + Shot("menu.png") + "\n1.2 quit\n");
  const auto menu = Picture("menu.png");
  ASSERT_TRUE(menu);
  // The title's white letters at the top middle, the dusk sky around them.
  EXPECT_TRUE(AnyNear(*menu, kWidth / 2, 27, 20, [](Rgb c) { return c.r > 220 && c.g > 220; }));
  // The button column: the buttons' grey-green face in the middle of the screen.
  EXPECT_TRUE(AnyNear(*menu, kWidth / 2, kHeight / 2, 4,
                      [](Rgb c) { return c.g > c.r && c.g > c.b && c.g > 90 && c.g < 170; }));
}

// Where the first target of level 0 has its head, as the content and the city say.
platform::Vector3 FirstTargetsHead() {
  const auto content = scenes::LevelContent::ParseText(scenes::EmbeddedLevels::Text());
  const auto place = scenes::CityLayout::Place(content.levels.at(0).enemies.at(0).place);
  return place->position + platform::Vector3{0, scenes::FigurePart::kHeadHeight, 0};
}

TEST_F(GamePicturesTest, TheFirstLevelThroughTheScopeAndThenTheBulletInFlight) {
  const platform::Vector3 head = FirstTargetsHead();
  const std::string look = "look " + std::to_string(head.x) + " " + std::to_string(head.y) + " " +
                           std::to_string(head.z);
  // PLAY sits at (640, 100) of the 1280 x 720 layout.
  Play("My_Game", "5.5 tap 240 38\n6.0 " + look + "\n6.5 press Fire2\n6.6 release Fire2\n" +
                      "7.5 screenshot " + Shot("scope.png") + "\n7.6 press Fire1\n" +
                      "7.7 release Fire1\n8.2 screenshot " + Shot("flight.png") + "\n8.4 quit\n");
  const auto scope = Picture("scope.png");
  const auto flight = Picture("flight.png");
  ASSERT_TRUE(scope && flight);
  // The scope: black outside the ring, the city inside, the red-clad gangster under the
  // cross hairs.
  const std::pair<int, int> corners[] = {
      {2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}};
  for (const auto& [x, y] : corners) {
    EXPECT_TRUE(Black(At(*scope, x, y))) << x << "," << y;
  }
  EXPECT_FALSE(Black(At(*scope, kWidth / 2 + 40, kHeight / 2 + 40)));
  EXPECT_TRUE(AnyNear(*scope, kWidth / 2, kHeight / 2 + 8, 12,
                      [](Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }));
  // The bullet camera: no ring any more, the world to the corners, and none of the level's
  // buttons over it (the pause button's face sits at the top right).
  EXPECT_FALSE(Black(At(*flight, 2, 2)));
  EXPECT_FALSE(Black(At(*flight, kWidth - 3, kHeight - 3)));
  const auto buttonFace = [](Rgb c) {
    return std::abs(c.r - 115) < 12 && std::abs(c.g - 128) < 12 && std::abs(c.b - 107) < 12;
  };
  EXPECT_FALSE(AnyNear(*flight, 456, 22, 3, buttonFace));
}

// As in the play command's window: from the consent screen through the menus to a won
// first level, its cash paid and the next level open.
TEST_F(GamePicturesTest, TheAutoplayerWinsTheFirstLevelInTheWindowFromTheConsentScreen) {
  Play("", "", app::LevelRange{0, 0});
  const platform::SettingsStore store(folder_ / "data");
  EXPECT_EQ(store.GetInt(core::ProgressKeys::Unlocked), 1);
  EXPECT_GT(store.GetInt(core::ProgressKeys::cashin), 0);
}

}  // namespace
