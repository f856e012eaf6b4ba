#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "platform/LogCapture.h"
#include "scenes/BuildList.h"
#include "support/TestEngine.h"

namespace {

using app::HeadlessOptions;
using app::HeadlessRunner;

std::vector<std::string> RunDemo(std::uint32_t seed) {
  HeadlessOptions options;
  options.seed = seed;
  options.dataFolder = testing_support::MakeTempFolder();
  platform::LogCapture log;
  EXPECT_EQ(HeadlessRunner::Run(options, scenes::BuildList::Make()), 0);
  std::filesystem::remove_all(*options.dataFolder);
  return log.Lines();
}

TEST(HeadlessRunnerTest, TheDemoClearsTheRangeTheSameWayForTheSameSeed) {
  const std::vector<std::string> first = RunDemo(7);
  EXPECT_THAT(first, testing::Contains(testing::StartsWith("Range cleared with 5 shots")));
  EXPECT_EQ(first, RunDemo(7));
  EXPECT_NE(first, RunDemo(8)) << "the seed places the targets";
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
  EXPECT_TRUE(log.Contains("No scene 'Nowhere'"));
  std::filesystem::remove_all(*options.dataFolder);
}

}  // namespace
