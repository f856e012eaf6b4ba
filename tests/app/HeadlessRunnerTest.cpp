#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/base/LogCapture.h"
#include "scenes/BuildList.h"
#include "support/TestEngine.h"

namespace {

using app::HeadlessOptions;
using app::HeadlessRunner;

// The stage scene's first frames: the seed draws the player's position among the stage's nests.
std::vector<std::string> RunStage(std::uint32_t seed) {
  HeadlessOptions options;
  options.seed = seed;
  options.scene = "GamePlay";
  options.frames = 30;
  options.dataFolder = testing_support::MakeTempFolder();
  platform::LogCapture log;
  EXPECT_EQ(HeadlessRunner::Run(options, scenes::BuildList::Make()), 0);
  std::filesystem::remove_all(*options.dataFolder);
  return log.Lines();
}

TEST(HeadlessRunnerTest, TheSameSeedPlacesThePlayerTheSameWay) {
  // Emulated, the four city builds take a minute; same_seed_* check that game instead.
  if (std::string(SNIPER_EMULATOR).size()) GTEST_SKIP() << "compared by the same_seed tests";
  const std::vector<std::string> first = RunStage(7);
  EXPECT_THAT(first, testing::Contains(testing::StartsWith("position is : ")));
  EXPECT_EQ(first, RunStage(7));
  // The stage has two nests, so another seed may well draw the same one: two are tried.
  EXPECT_THAT((std::vector{RunStage(8), RunStage(9)}), testing::Contains(testing::Ne(first)))
      << "the seed places the player";
}

TEST(HeadlessRunnerTest, StopsAtTheFrameLimitAndRefusesUnknownScenes) {
  HeadlessOptions options;
  options.dataFolder = testing_support::MakeTempFolder();
  options.frames = 10;
  platform::LogCapture log;
  EXPECT_EQ(HeadlessRunner::Run(options, scenes::BuildList::Make()), 0);
  EXPECT_TRUE(log.Contains("after 10 frames"));

  options.scene = "Nowhere";
  EXPECT_EQ(HeadlessRunner::Run(options, scenes::BuildList::Make()), 2);
  EXPECT_TRUE(log.Contains("no scene 'Nowhere'; scenes: Consent, MainMenu,"));
  std::filesystem::remove_all(*options.dataFolder);
}

// A run that plays an input script from a file of its own.
class ScriptedRunTest : public testing::Test {
 protected:
  ScriptedRunTest() {
    options.dataFolder = testing_support::MakeTempFolder();
    options.inputScript = *options.dataFolder / "input.txt";
  }
  ~ScriptedRunTest() override { std::filesystem::remove_all(*options.dataFolder); }
  int Run(std::string_view script) {
    std::ofstream(*options.inputScript) << script;
    return HeadlessRunner::Run(options, scenes::BuildList::Make());
  }

  HeadlessOptions options;
  platform::LogCapture log;
};

TEST_F(ScriptedRunTest, AScriptThatQuitsAtOneSecondEndsTheRunThere) {
  EXPECT_EQ(Run("# stop early\n0.5 press Fire1\n0.6 release Fire1\n1.0 quit\n"), 0);
  EXPECT_TRUE(log.Contains("Headless run ended after 60 frames, 1.00 s"));
}

// Nothing is drawn headless: the run says so once and plays the rest of the script.
TEST_F(ScriptedRunTest, ScreenshotsAreSkippedHeadlessWithOneLogLine) {
  EXPECT_EQ(Run("0.1 screenshot a.png\n0.2 screenshot b.png\n0.5 quit\n"), 0);
  EXPECT_EQ(log.Count("skipped"), 1);
  EXPECT_TRUE(log.Contains("this run draws nothing"));
  EXPECT_TRUE(log.Contains("Headless run ended after 30 frames"));
  EXPECT_FALSE(std::filesystem::exists("a.png"));
}

TEST_F(ScriptedRunTest, AScriptThatDoesNotParseStopsTheRunWithItsFaults) {
  EXPECT_EQ(Run("0.5 press Fire1\n1.0 fly\n2 axis Horizontal 9\n"), 2);
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_TRUE(log.Contains("line 2: unknown command 'fly'"));
  EXPECT_TRUE(log.Contains("line 3: axis value 9 is outside -1 to 1"));
  EXPECT_FALSE(log.Contains("Headless run ended")) << "the game never started";

  options.inputScript = *options.dataFolder / "missing.txt";
  EXPECT_EQ(HeadlessRunner::Run(options, scenes::BuildList::Make()), 2);
  EXPECT_TRUE(log.Contains("cannot open the input script"));
}

TEST_F(ScriptedRunTest, AnInputThatIsNotARegularFileIsRefusedWithoutWaiting) {
  // No one ever writes this FIFO: opening it to read would block for ever.
  const std::filesystem::path fifo = *options.dataFolder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& input : {fifo, *options.dataFolder}) {
    options.inputScript = input;
    EXPECT_EQ(HeadlessRunner::Run(options, scenes::BuildList::Make()), 2);
    EXPECT_TRUE(log.Contains("the input script '" + input.string() + "' is not a regular file"));
  }
  EXPECT_FALSE(log.Contains("Headless run ended"));
}

}  // namespace
