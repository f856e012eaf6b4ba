/*
 * Runs the game's content check as a child process, first on the shipped levels and then on a file
 * written here with one deliberate fault, and compares exit codes and reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SniperProcess.h"

namespace {

using testing::HasSubstr;
using testing_support::SniperProcess;

// The shipped content beside the build passes; a broken file fails naming level and field.
TEST(ContentCheckTest, ExitsOneNamingTheFaultAndZeroOnTheShippedLevels) {
  const SniperProcess::Outcome clean = SniperProcess::Run({"--check-content"});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "content: 40 levels, no errors\n");

  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "broken-levels.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // child process opens it.
  std::ofstream(file) << R"({"levels": [{"index": 0, "district": "downtown", "statement": "Go.",
      "spawn": "downtown.nest.1", "intro": {"kind": "plain", "delay": 2},
      "enemies": [{"id": "g1", "kind": "gangster", "place": "downtown.roof.99"}],
      "objectives": [{"kind": "kill", "targets": ["g1"]}]}]})";
  const SniperProcess::Outcome broken = SniperProcess::Run({"--check-content", file.string()});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_THAT(broken.out, HasSubstr("level 0: enemies[0].place: no place 'downtown.roof.99' in the city\n"));
  EXPECT_THAT(broken.out, HasSubstr("level 39: missing\n"));
  // One bad place in level 0 plus the missing levels 1 to 39 make 40, so the rest of level 0 must
  // stay valid.
  EXPECT_THAT(broken.out, HasSubstr("broken-levels.json: 40 errors\n"));
}

}  // namespace
