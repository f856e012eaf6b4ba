#include "platform/input/InputScript.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TestEngine.h"

namespace {

using platform::InputCommand;
using platform::InputScript;
using Action = InputCommand::Action;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> Faults(std::string_view text) {
  std::vector<std::string> errors;
  EXPECT_FALSE(InputScript::Parse(text, &errors)) << text;
  return errors;
}

TEST(InputScriptTest, ParsesEveryCommand) {
  std::vector<std::string> errors;
  const auto script = InputScript::Parse(
      "# a comment line\r\n"
      "0.50 press Fire1\n"
      "\t0.6   release Fire1   # trailing comment\n"
      "\n"
      "1.0 hold Fire2 0.25\n"
      "2 axis Horizontal -1\n"
      "2.0 move Mouse X 5\n"
      "3.0 key left shift down\n"
      "3.5 key escape up\n"
      "4.0 tap 640 360\n"
      "5.0 look 10 2 -300\n"
      "5.5 look clear\n"
      "5.8 screenshot shots/Scope.PNG\n"
      "6.0 quit",
      &errors);
  ASSERT_TRUE(script) << testing::PrintToString(errors);
  std::vector<std::string> seen;
  for (const InputCommand& c : script->commands()) {
    seen.push_back(fmt::format("{} {} '{}' {} {} {} {}", c.time, static_cast<int>(c.action), c.name,
                               c.value, c.point.x, c.point.y, c.point.z));
  }
  EXPECT_THAT(
      seen,
      ElementsAre("0.5 0 'Fire1' 0 0 0 0", "0.6 1 'Fire1' 0 0 0 0", "1 0 'Fire2' 0 0 0 0",
                  "1.25 1 'Fire2' 0 0 0 0", "2 2 'Horizontal' -1 0 0 0", "2 3 'Mouse X' 5 0 0 0",
                  "3 4 'left shift' 0 0 0 0", "3.5 5 'escape' 0 0 0 0", "4 6 '' 0 640 360 0",
                  "5 7 '' 0 10 2 -300", "5.5 8 '' 0 0 0 0",
                  "5.8 9 'shots/Scope.PNG' 0 0 0 0", "6 10 '' 0 0 0 0"));
  EXPECT_TRUE(errors.empty());
}

TEST(InputScriptTest, AHoldsReleaseIsSortedInAtItsTime) {
  const auto script = InputScript::Parse("1 hold Fire1 2\n2 press Fire2\n3 press Jump\n", nullptr);
  ASSERT_TRUE(script);
  std::vector<std::pair<double, std::string>> order;
  for (const InputCommand& c : script->commands()) order.emplace_back(c.time, c.name);
  EXPECT_THAT(order, ElementsAre(std::pair(1.0, "Fire1"), std::pair(2.0, "Fire2"),
                                 std::pair(3.0, "Fire1"), std::pair(3.0, "Jump")));
}

TEST(InputScriptTest, ABadLineRefusesTheScriptAndSaysWhy) {
  struct Case {
    const char* line;
    const char* fault;
  };
  const Case cases[] = {
      {"1.0 jump", "unknown command 'jump'"},
      {"soon press Fire1", "time 'soon' is not a number"},
      {"nan press Fire1", "time 'nan' is not a number"},
      {"inf press Fire1", "time 'inf' is not a number"},
      {"-1 press Fire1", "time -1 is outside 0 to 1000000"},
      {"2000000 press Fire1", "time 2000000 is outside 0 to 1000000"},
      {"0x10 press Fire1", "time '0x10' is not a number"},
      {"1.0.0 press Fire1", "time '1.0.0' is not a number"},
      {"1.0", "needs a time and a command"},
      {"1 press", "press needs a button name"},
      {"1 hold Fire1", "hold needs a button name and seconds"},
      {"1 hold Fire1 -0.5", "hold time -0.5 is outside 0 to 3600"},
      {"1 axis Horizontal 1.5", "axis value 1.5 is outside -1 to 1"},
      {"1 axis Horizontal", "axis needs an axis name and a value"},
      {"1 move Mouse X 1e9", "move value 1e9 is outside -100000 to 100000"},
      {"1 key escape sideways", "key needs a key name and down or up"},
      {"1 tap 640", "tap needs a pixel: x y"},
      {"1 tap -1 5", "tap x -1 is outside 0 to 100000"},
      {"1 look 1 2", "look needs a world point x y z, or clear"},
      {"1 look 1 2 1e300", "look coordinate 1e300 is outside -1000000 to 1000000"},
      {"1 quit now", "quit takes nothing more"},
      {"1 press Fire\x01", "holds a byte that is not printable ASCII"},
      {"1 press F\xc3\xa9u", "holds a byte that is not printable ASCII"},
      // Names the input sources never feed: a typo would otherwise press nothing, unseen.
      {"1 press Fire3", "unknown button 'Fire3'"},
      {"1 release fire1", "unknown button 'fire1'"},
      {"1 hold Jumpp 0.5", "unknown button 'Jumpp'"},
      {"1 axis Mouse Z 1", "unknown axis 'Mouse Z'"},
      {"1 move mouse x 5", "unknown axis 'mouse x'"},
      {"1 key Escape down", "unknown key 'Escape'"},
      {"1 key left shft up", "unknown key 'left shft'"},
      {"1 screenshot", "screenshot needs one file name, without spaces"},
      {"1 screenshot my shot.png", "screenshot needs one file name, without spaces"},
      {"1 screenshot shot.jpg", "screenshot 'shot.jpg' is not a .png file"},
      {"1 screenshot .png", "screenshot '.png' is not a .png file"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(Faults(std::string("0.5 press Fire1\n") + c.line + "\n"),
                ElementsAre(std::string("line 2: ") + c.fault))
        << c.line;
  }
  EXPECT_THAT(Faults("1 press " + std::string(65, 'a')),
              ElementsAre("line 1: a name of 65 bytes is longer than 64"));
  EXPECT_THAT(Faults("1 screenshot " + std::string(1021, 'a') + ".png"),
              ElementsAre("line 1: a file name of 1025 bytes is longer than 1024"));
  EXPECT_THAT(Faults(std::string("1 press a\0b", 11)),
              ElementsAre("line 1: holds a byte that is not printable ASCII"));
}

TEST(InputScriptTest, EveryFaultIsReportedByLineUpToALimit) {
  EXPECT_THAT(Faults("1 press Fire1\n0.5 press Fire2\n1 fly\n2 key esc down\n3 quit\n"),
              ElementsAre("line 2: time 0.5 is before the line above's 1",
                          "line 3: unknown command 'fly'", "line 4: unknown key 'esc'"));
  std::string many;
  for (int i = 0; i < 30; ++i) many += "1 fly\n";
  const std::vector<std::string> faults = Faults(many);
  ASSERT_EQ(faults.size(), InputScript::kMaxReportedErrors + 1);
  EXPECT_EQ(faults.front(), "line 1: unknown command 'fly'");
  EXPECT_EQ(faults.back(), "and 10 more");
}

TEST(InputScriptTest, SizesAreBounded) {
  EXPECT_THAT(Faults("1 press " + std::string(InputScript::kMaxLineBytes, 'a')),
              ElementsAre("line 1: longer than 4096 bytes"));
  std::string lines;
  for (std::size_t i = 0; i < InputScript::kMaxLines; ++i) lines += "# nothing\n";
  EXPECT_TRUE(InputScript::Parse(lines, nullptr)) << "the limit itself is allowed";
  EXPECT_THAT(Faults(lines + "1 quit\n"), ElementsAre("more than 100000 lines"));
  const std::string huge(InputScript::kMaxFileBytes + 1, '\n');
  EXPECT_THAT(Faults(huge), ElementsAre(HasSubstr("more than 4194304")));
  EXPECT_TRUE(InputScript::Parse("", nullptr)) << "an empty script does nothing";
}

TEST(InputScriptTest, LoadsFilesAndReportsOnesItCannotRead) {
  const std::filesystem::path folder = testing_support::MakeTempFolder();
  std::vector<std::string> errors;
  EXPECT_FALSE(InputScript::Load(folder / "missing.txt", &errors));
  EXPECT_THAT(errors, ElementsAre(HasSubstr("cannot open the input script")));

  std::ofstream(folder / "good.txt") << "1 quit\n";
  const auto script = InputScript::Load(folder / "good.txt", nullptr);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->commands().size(), 1u);

  std::ofstream(folder / "big.txt") << std::string(InputScript::kMaxFileBytes + 10, '\n');
  errors.clear();
  EXPECT_FALSE(InputScript::Load(folder / "big.txt", &errors));
  EXPECT_THAT(errors, ElementsAre(HasSubstr("more than 4194304")));

  errors.clear();
  EXPECT_FALSE(InputScript::Load(folder, &errors)) << "a folder is no script";
  EXPECT_FALSE(errors.empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
