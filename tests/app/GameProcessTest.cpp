#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>

#include "SniperProcess.h"
#include "support/TestEngine.h"

namespace {

using testing::HasSubstr;
using testing_support::SniperProcess;

class GameProcessTest : public testing::Test {
 protected:
  ~GameProcessTest() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_ = testing_support::MakeTempFolder();
};

TEST_F(GameProcessTest, ASecondGameOnTheSameDataFolderDoesNotStart) {
  // The window runs on the real clock, so the first game is still playing.
  // The opening scene starts the advertising, so its line shows that a game is playing.
  const std::string playing = "AdMediation: initialised";
  SniperProcess first({"--frames", "100000", "--window", "64x64", "--data-dir", folder_.string()},
                      {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_TRUE(first.WaitForOutput(playing));
  const SniperProcess::Outcome second =
      SniperProcess::Run({"--headless", "--frames", "3", "--data-dir", folder_.string()});
  EXPECT_EQ(second.exitCode, 4);
  EXPECT_THAT(second.out,
              HasSubstr("Another game is already using the data folder " + folder_.string()));
  EXPECT_THAT(second.out, testing::Not(HasSubstr(playing)));
  EXPECT_THAT(second.out, testing::Not(HasSubstr("settings:"))) << "one line, from the game";
}

class StopSignalTest : public GameProcessTest, public testing::WithParamInterface<int> {};

TEST_P(StopSignalTest, EndsTheHeadlessRunCleanlyWithTheSignalsExitCode) {
  // The run is far faster than the test; its log holds it still instead. The pipe
  // fits what a short run logs before its end, so the game waits on the next line,
  // inside the run: the autoplayer's, as it plays through the menus.
  // On a folder of its own: a fresh folder's run copies the default files and says so.
  const std::string quick = SniperProcess::Run({"--headless", "--autoplay", "--levels", "0-0",
                                                "--frames", "2", "--data-dir",
                                                (folder_ / "quick").string()})
                                .out;
  const std::size_t end = quick.find("Headless run ended after 2 frames");
  ASSERT_NE(end, std::string::npos) << quick;
  const std::string start = quick.substr(0, end);
  SniperProcess game({"--headless", "--autoplay", "--levels", "0-0", "--data-dir",
                      (folder_ / "game").string()}, {},
                     SniperProcess::Stdout::NearlyFullPipe, start.size());
  ASSERT_TRUE(game.WaitForFullPipe());
  game.Signal(GetParam());
  const SniperProcess::Outcome outcome = game.Wait();
  EXPECT_EQ(outcome.exitCode, 128 + GetParam());
  EXPECT_THAT(outcome.out, testing::StartsWith(start));
  EXPECT_THAT(outcome.out, HasSubstr(std::string("Quitting on SIG") + sigabbrev_np(GetParam())));
  EXPECT_THAT(outcome.out, testing::EndsWith(" s\n"));
  EXPECT_THAT(outcome.out, HasSubstr("\nHeadless run ended after "));
  EXPECT_THAT(outcome.out, testing::Not(HasSubstr("levels cleared"))) << "it played to the end";
}

INSTANTIATE_TEST_SUITE_P(IntAndTerm, StopSignalTest, testing::Values(SIGINT, SIGTERM));

TEST_F(GameProcessTest, ALogNobodyReadsNeitherKillsNorHangsTheGame) {
  for (const SniperProcess::Stdout kind :
       {SniperProcess::Stdout::BrokenPipe, SniperProcess::Stdout::Closed}) {
    const SniperProcess::Outcome outcome = SniperProcess::Run(
        {"--headless", "--frames", "60", "--data-dir", folder_.string()}, {}, kind);
    EXPECT_EQ(outcome.signal, std::nullopt);
    EXPECT_EQ(outcome.exitCode, 0);
  }
  // A closed stdout must not become the next file opened.
  const std::filesystem::path lock = folder_ / "settings.lock";
  EXPECT_EQ(std::filesystem::file_size(lock), 0u);
}

TEST_F(GameProcessTest, AScreenshotThatCannotBeWrittenExitsNonZero) {
  const std::string shot = (folder_ / "no-such-folder" / "shot.png").string();
  const SniperProcess::Outcome outcome =
      SniperProcess::Run({"--frames", "3", "--window", "64x64", "--screenshot", shot, "--data-dir",
                          (folder_ / "data").string()},
                         {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_THAT(outcome.out, HasSubstr("Screenshot not written: cannot write " + shot));
}

TEST_F(GameProcessTest, TheSoundLibraryKeepsOffTheTerminal) {
  // Where there is no sound card ALSA has its own say on stderr, unless silenced.
  const SniperProcess::Outcome outcome = SniperProcess::Run(
      {"--frames", "3", "--window", "64x64", "--data-dir", folder_.string()},
      {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=alsa", "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_THAT(outcome.out, HasSubstr("Audio: "));
  EXPECT_EQ(outcome.err, "");
}

}  // namespace
