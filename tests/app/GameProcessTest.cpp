#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  SniperProcess first({"--frames", "100000", "--window", "64x64", "--data-dir", folder_.string()},
                      {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_TRUE(first.WaitForOutput("Range open"));
  const SniperProcess::Outcome second =
      SniperProcess::Run({"--headless", "--frames", "3", "--data-dir", folder_.string()});
  EXPECT_EQ(second.exitCode, 4);
  EXPECT_THAT(second.out, HasSubstr("Another game is already using the data folder " +
                                    folder_.string()));
  EXPECT_THAT(second.out, testing::Not(HasSubstr("Range open")));
  EXPECT_THAT(second.out, testing::Not(HasSubstr("settings:"))) << "one line, from the game";
}

}  // namespace
