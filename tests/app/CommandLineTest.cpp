#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SniperProcess.h"

namespace {

using testing_support::SniperProcess;

struct BadLine {
  std::vector<std::string> arguments;
  const char* message;
};

class BadCommandLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLineTest, IsRefusedWithAShortMessageBeforeAnythingRuns) {
  const SniperProcess::Outcome outcome = SniperProcess::Run(GetParam().arguments);
  EXPECT_NE(outcome.exitCode, std::optional<int>(0));
  EXPECT_TRUE(outcome.exitCode.has_value()) << "it hung or crashed";
  EXPECT_THAT(outcome.out + outcome.err, testing::HasSubstr(GetParam().message));
  EXPECT_THAT(outcome.out, testing::Not(testing::HasSubstr("run ended")));
}

INSTANTIATE_TEST_SUITE_P(
    NotFinite, BadCommandLineTest,
    testing::Values(BadLine{{"--headless", "--frame-time", "nan", "--frames", "3"}, "nan"},
                    BadLine{{"--headless", "--frame-time", "inf", "--frames", "3"}, "inf"},
                    BadLine{{"--headless", "--seconds", "nan"}, "nan"},
                    BadLine{{"--headless", "--seconds", "-inf"}, "-inf"},
                    BadLine{{"--headless", "--seconds", "infinity"}, "infinity"}));

}  // namespace
