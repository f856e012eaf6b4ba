#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "armoury/Guns_Selection.h"
#include "core/GlobalScripts.h"
#include "game_support/LevelFixture.h"
#include "platform/base/LogCapture.h"

namespace {

using core::GameStates;
using core::GlobalScripts;
using platform::LogCapture;
using testing_support::LevelFixture;

using Lines = std::vector<std::string>;

// The lines that say a step was skipped.
Lines Skipped(const LogCapture& log) {
  Lines skipped;
  for (const std::string& line : log.Lines()) {
    if (line.find(" has no entry ") != std::string::npos) skipped.push_back(line);
  }
  return skipped;
}

TEST(LevelIndexTest, SurvivesASceneReload) {
  LevelFixture level(1);
  level.manager().StartGame();
  level.objectives().EnemyKilled();
  level.manager().OnTapRestart();
  level.test.Frames(2);

  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 1);
  EXPECT_EQ(level.manager().State, GameStates::None);
  EXPECT_TRUE(level.Object("Intro1").activeSelf());
  EXPECT_FALSE(level.Object("Intro0").activeSelf());
  EXPECT_EQ(level.objectives().currentLevel, 1);
  EXPECT_EQ(level.objectives().Progress, 0);
  EXPECT_EQ(level.objectives().Enemies, 1);
}

TEST(LevelIndexTest, AnIndexOutsideEveryListSkipsEachStepWithOneLine) {
  LevelFixture level(9);
  armoury::Guns_Selection::g_no = 7;
  LogCapture log;
  level.Reload();
  EXPECT_EQ(
      Skipped(log),
      (Lines{"IntroLevels has no entry 8 (4 entries)", "IntroLevels has no entry 9 (4 entries)",
             "TextStatement has no entry 9 (4 entries)", "GunsModel has no entry 7 (3 entries)",
             "DummyGuns has no entry 7 (3 entries)", "AllObjectives has no entry 9 (4 entries)"}));

  const struct {
    const char* step;
    std::function<void()> run;
    Lines skipped;
  } steps[] = {
      {"play",
       [&] {
         level.manager().StartPlay();
         level.manager().StartGame();
       },
       {"IntroLevels has no entry 9 (4 entries)", "TextStatement has no entry 9 (4 entries)",
        "EnemyinLevels has no entry 9 (4 entries)", "playerposition has no entry 9 (4 entries)"}},
      {"kill",
       [&] { level.objectives().EnemyKilled(); },
       {"AllObjectives has no entry 9 (4 entries)"}},
      {"signal",
       [&] { level.objectives().Progressed(); },
       {"AllObjectives has no entry 9 (4 entries)"}},
      {"success",
       [&] {
         level.manager().OnSuccess();
         level.test.RealSeconds(3.1);
       },
       {"EnemyinLevels has no entry 9 (4 entries)"}},
      {"failure", [&] { level.manager().OnFail(); }, {"EnemyinLevels has no entry 10 (4 entries)"}},
      {"next",
       [&] { level.manager().OnTapNext(); },
       {"playerposition has no entry 10 (4 entries)"}},
  };
  for (const auto& step : steps) {
    log.Clear();
    step.run();
    EXPECT_EQ(Skipped(log), step.skipped) << step.step;
  }
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 10);
}

TEST(LevelIndexTest, ANegativeIndexSkipsTheSameWay) {
  LogCapture log;
  LevelFixture level(-1);
  level.manager().StartGame();
  EXPECT_EQ(
      Skipped(log),
      (Lines{"IntroLevels has no entry -1 (4 entries)", "TextStatement has no entry -1 (4 entries)",
             "AllObjectives has no entry -1 (4 entries)", "IntroLevels has no entry -1 (4 entries)",
             "TextStatement has no entry -1 (4 entries)",
             "EnemyinLevels has no entry -1 (4 entries)"}));
}

}  // namespace
