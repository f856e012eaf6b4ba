/*
 * Runs the game as a child process with command lines it must turn down, and checks what comes
 * back. Each row of the suites below is one BadLine, which the single parameterised test passes to
 * SniperProcess, comparing exit code, standard output and standard error. A new refusal therefore
 * needs just a new row. The last test covers the opposite case, where asking for help succeeds and
 * writes to standard output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SniperProcess.h"

namespace {

using testing_support::SniperProcess;

struct BadLine {
  std::vector<std::string> arguments;
  // The first line of standard error alone: the test adds the line break and the closing hint
  // about --help itself.
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadLine& line, std::ostream* out) {
  *out << testing::PrintToString(line.arguments);
}

class BadCommandLineTest : public testing::TestWithParam<BadLine> {};

// Refused before anything runs: nothing is logged, nothing saved.
TEST_P(BadCommandLineTest, IsRefusedWithOneShortMessageAndExitCodeTwo) {
  const SniperProcess::Outcome outcome = SniperProcess::Run(GetParam().arguments);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.out, "");
  // The whole text is compared, so one extra warning on standard error fails the case.
  EXPECT_EQ(outcome.err, GetParam().message + "\nRun with --help for more information.\n");
}

// Comparisons with nan are false, so a plain "below minimum or above maximum" check would let it
// through; it needs a message of its own. 1e999 is spelled as a finite number but exceeds the
// largest double, about 1.8e308, and so belongs to the range message.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, BadCommandLineTest,
    testing::Values(
        BadLine{{"--headless", "--frame-time", "nan", "--frames", "3"},
                "--frame-time: 'nan' is not a finite number"},
        BadLine{{"--headless", "--frame-time", "inf"},
                "--frame-time: 'inf' is not a finite number"},
        BadLine{{"--headless", "--seconds", "nan"}, "--seconds: 'nan' is not a finite number"},
        BadLine{{"--seconds", "-infinity"}, "--seconds: '-infinity' is not a finite number"},
        BadLine{{"--seconds", "1e999"}, "--seconds: 1e999 is out of range (0.0001 to 1000000)"}));

// The twenty nines exceed the 64-bit maximum of about 1.8e19, yet the message must repeat them as
// typed. A seed of -1 must not wrap round to 4294967295, which is itself a permitted seed.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, BadCommandLineTest,
    testing::Values(BadLine{{"--frames", "0"}, "--frames: 0 is out of range (1 to 100000000)"},
                    BadLine{{"--frames", "99999999999999999999"},
                            "--frames: 99999999999999999999 is out of range (1 to 100000000)"},
                    BadLine{{"--seconds", "0"}, "--seconds: 0 is out of range (0.0001 to 1000000)"},
                    BadLine{{"--frame-time", "2"}, "--frame-time: 2 is out of range (0.0001 to 1)"},
                    BadLine{{"--max-fps", "-1"}, "--max-fps: -1 is out of range (0 to 1000)"},
                    BadLine{{"--seed", "-1"}, "--seed: -1 is out of range (0 to 4294967295)"}));

// Options that take integers ask for a "whole number": 1.5 must not be cut to 1, nor 0x10 be read
// as 0 or 16.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, BadCommandLineTest,
    testing::Values(BadLine{{"--seconds", "abc"}, "--seconds: 'abc' is not a number"},
                    BadLine{{"--frames", "abc"}, "--frames: 'abc' is not a whole number"},
                    BadLine{{"--frames", "1.5"}, "--frames: '1.5' is not a whole number"},
                    BadLine{{"--seed", "0x10"}, "--seed: '0x10' is not a whole number"}));

// A near miss earns a suggestion, while --volume resembles no option closely enough. The scene
// messages spell out the full list, so adding or renaming a scene changes both rows.
INSTANTIATE_TEST_SUITE_P(
    Words, BadCommandLineTest,
    testing::Values(BadLine{{"--frame", "10"}, "unknown option --frame; did you mean --frames?"},
                    BadLine{{"--frame-tme=0.1"},
                            "unknown option --frame-tme; did you mean --frame-time?"},
                    BadLine{{"--headles"}, "unknown option --headles; did you mean --headless?"},
                    BadLine{{"--volume", "3"}, "unknown option --volume"},
                    BadLine{{"extra"}, "unexpected argument 'extra'"},
                    BadLine{{"--scene", "xyz"}, "--scene: no scene 'xyz'; scenes: Consent, MainMenu, My_Game, GamePlay, Armoury, MissionChoice, MissionOne, MissionTwo, MissionThree, MissionFour"},
                    BadLine{{"--scene", "10"}, "--scene: no scene '10'; scenes: Consent, MainMenu, My_Game, GamePlay, Armoury, MissionChoice, MissionOne, MissionTwo, MissionThree, MissionFour"},
                    BadLine{{"--vsync", "maybe"}, "--vsync: 'maybe' is neither on nor off"}));

TEST(CommandLineTest, HelpIsNoFault) {
  const SniperProcess::Outcome outcome = SniperProcess::Run({"--help"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_THAT(outcome.out, testing::HasSubstr("--frames INT:1 to 100000000"));
}

}  // namespace
