#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "game_support/LevelFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/ui/Image.h"

namespace {

using core::GameStates;
using core::GlobalScripts;
using platform::LogCapture;
using testing_support::LevelFixture;

float Alpha(LevelFixture& level) {
  return level.objectives().toFade->color.a;
}

// Runs frames until the fade is over; the fade takes about two seconds.
void FinishFade(LevelFixture& level) {
  for (int frame = 0; frame < 600 && level.objectives().fading; ++frame) level.test.Frames(1);
  ASSERT_FALSE(level.objectives().fading);
}

TEST(Game_OBjectives_HandlerTest, StartsTheCurrentLevelsChain) {
  LogCapture log;
  LevelFixture level(3);
  EXPECT_TRUE(log.Contains("Innnnnn"));
  EXPECT_TRUE(level.objectives().Started);
  EXPECT_EQ(level.objectives().currentLevel, 3);
  EXPECT_EQ(level.objectives().Progress, 0);
  EXPECT_EQ(level.objectives().Enemies, 1);
}

struct KillCase {
  int level;
  int killsNeeded;
  bool lastObjective;
};

std::ostream& operator<<(std::ostream& out, const KillCase& c) {
  return out << "level " << c.level;
}

class KillObjectiveTest : public testing::TestWithParam<KillCase> {};

TEST_P(KillObjectiveTest, IsMetAtTheNthKill) {
  LevelFixture level(GetParam().level);
  level.manager().StartGame();
  for (int kill = 1; kill < GetParam().killsNeeded; ++kill) level.objectives().EnemyKilled();
  EXPECT_EQ(level.objectives().Progress, 0);
  EXPECT_EQ(level.objectives().Enemies, 1);

  level.objectives().EnemyKilled();
  EXPECT_EQ(level.objectives().Progress, 1);
  EXPECT_EQ(level.objectives().Enemies, 0);
  // A met last objective ends the level at once; any other fades to the next.
  EXPECT_EQ(level.manager().State == GameStates::Paused, GetParam().lastObjective);
  EXPECT_EQ(level.objectives().fading, !GetParam().lastObjective);
  EXPECT_EQ(level.Active("toFade"), !GetParam().lastObjective);
}

INSTANTIATE_TEST_SUITE_P(Levels, KillObjectiveTest,
                         testing::Values(KillCase{0, 2, false}, KillCase{1, 1, true},
                                         KillCase{3, 1, false}));

TEST(Game_OBjectives_HandlerTest, KillObjectiveWithoutObjectsIsMetByTheFirstKill) {
  LevelFixture level(1);
  level.objectives().AllObjectives[1].All[0].AsociatedObjects.clear();
  level.objectives().InitObjeiveMech();
  EXPECT_EQ(level.objectives().Enemies, 0);
  level.objectives().EnemyKilled();
  EXPECT_EQ(level.manager().State, GameStates::Paused);
}

TEST(Game_OBjectives_HandlerTest, KillsDuringASecureObjectiveAreNotCounted) {
  LevelFixture level(0);
  level.objectives().EnemyKilled();
  level.objectives().EnemyKilled();
  FinishFade(level);
  ASSERT_EQ(level.objectives().Progress, 1);

  for (int kill = 0; kill < 3; ++kill) level.objectives().EnemyKilled();
  EXPECT_EQ(level.objectives().Progress, 1);
  EXPECT_EQ(level.objectives().Enemies, 0);
  EXPECT_FALSE(level.objectives().fading);
}

TEST(Game_OBjectives_HandlerTest, FadesAtOneAlphaPerSecondOfScaledTime) {
  LevelFixture level(0);
  level.objectives().EnemyKilled();
  level.objectives().EnemyKilled();
  LogCapture log;
  level.test.Frames(1);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back(), "in: 0");

  level.test.RealSeconds(0.5);
  EXPECT_NEAR(Alpha(level), 0.5f, 0.02f);
  EXPECT_FALSE(level.Active("Hostage0"));

  // Stands still while time does.
  level.test->time().SetTimeScale(0);
  const float held = Alpha(level);
  level.test.RealSeconds(1);
  EXPECT_EQ(Alpha(level), held);
  EXPECT_TRUE(level.objectives().fadeIn);

  // Half speed in slow motion.
  level.test->time().SetTimeScale(0.5f);
  level.test.RealSeconds(0.5);
  EXPECT_NEAR(Alpha(level), held + 0.25f, 0.02f);

  level.test->time().SetTimeScale(1);
  level.test.RealSeconds(0.3);
  EXPECT_TRUE(level.objectives().fadeOut);
  EXPECT_TRUE(level.Active("Hostage0")) << "the new objective's objects show under cover";
  EXPECT_TRUE(log.Contains("out: "));
  level.test.RealSeconds(0.5);
  EXPECT_NEAR(Alpha(level), 0.5f, 0.05f);

  level.test.RealSeconds(0.6);
  EXPECT_FALSE(level.objectives().fading);
  EXPECT_FALSE(level.objectives().fadeIn);
  EXPECT_FALSE(level.objectives().fadeOut);
  EXPECT_FALSE(level.Active("toFade"));
  EXPECT_LE(Alpha(level), 0.0f);
}

TEST(Game_OBjectives_HandlerTest, ProgressedSwapsTheObjectivesObjectsUnderTheFade) {
  LevelFixture level(0);
  level.objectives().EnemyKilled();
  level.objectives().EnemyKilled();
  FinishFade(level);
  ASSERT_TRUE(level.Active("Hostage0"));

  level.objectives().Progressed();
  EXPECT_EQ(level.objectives().Progress, 2);
  FinishFade(level);
  EXPECT_FALSE(level.Active("Hostage0"));
  EXPECT_TRUE(level.Active("Exit0"));
}

struct LastObjectiveCase {
  int level;
  int signals;  // Progressed calls that meet the level's objectives
  int indexDuringSuccess;
  bool continueShown;
};

std::ostream& operator<<(std::ostream& out, const LastObjectiveCase& c) {
  return out << "level " << c.level;
}

class LastObjectiveTest : public testing::TestWithParam<LastObjectiveCase> {};

TEST_P(LastObjectiveTest, ProgressedCallsTheDelayedSuccess) {
  const LastObjectiveCase& last = GetParam();
  LevelFixture level(last.level);
  level.test->settings().SetInt(core::ProgressKeys::Rated, 1);
  level.manager().StartGame();
  for (int signal = 0; signal < last.signals; ++signal) level.objectives().Progressed();

  EXPECT_EQ(GlobalScripts::CurrLevelIndex, last.indexDuringSuccess);
  EXPECT_EQ(level.Active("ContinueBtn"), last.continueShown);
  EXPECT_FALSE(level.Active("GameControls"));
  EXPECT_EQ(level.manager().State, GameStates::Start);
  level.test.RealSeconds(5.1);
  EXPECT_EQ(level.manager().State, GameStates::Paused);
  level.test.RealSeconds(3);
  EXPECT_TRUE(level.Active("successPanel"));
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, last.indexDuringSuccess + 1);
}

// Level 3 is the last level record: the player stays on it.
INSTANTIATE_TEST_SUITE_P(Levels, LastObjectiveTest,
                         testing::Values(LastObjectiveCase{2, 1, 2, false},
                                         LastObjectiveCase{3, 2, 2, true}));

TEST(Game_OBjectives_HandlerTest, ProgressedOnTheLastObjectiveHidesItsObjectsWithoutAFade) {
  LevelFixture level(2);
  ASSERT_TRUE(level.Active("Zone2"));
  level.objectives().Progressed();
  EXPECT_FALSE(level.Active("Zone2"));
  EXPECT_FALSE(level.objectives().fading);
  EXPECT_FALSE(level.Active("toFade"));
}

TEST(Game_OBjectives_HandlerTest, KillDuringTheFadeTakesEnemiesBelowZero) {
  LevelFixture level(3);
  level.manager().StartGame();
  level.objectives().EnemyKilled();
  ASSERT_TRUE(level.objectives().fadeIn);
  ASSERT_EQ(level.objectives().Enemies, 0);

  level.objectives().EnemyKilled();
  EXPECT_EQ(level.objectives().Enemies, -1);
  EXPECT_EQ(level.objectives().Progress, 2);
  EXPECT_EQ(level.manager().State, GameStates::Paused);

  // The fade goes on past the last objective: the lookup is skipped, once.
  LogCapture log;
  FinishFade(level);
  EXPECT_EQ(log.Count("All has no entry 2"), 1);
}

TEST(Game_OBjectives_HandlerTest, ALevelWithoutARecordSkipsEachStepWithOneLine) {
  LogCapture log;
  LevelFixture level(5);
  EXPECT_EQ(log.Count("AllObjectives has no entry 5"), 1);

  log.Clear();
  level.objectives().EnemyKilled();
  level.objectives().Progressed();
  EXPECT_EQ(log.Count("AllObjectives has no entry 5"), 2);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(level.objectives().Progress, 0);
  EXPECT_TRUE(level.Active("GameControls"));
}

TEST(Game_OBjectives_HandlerTest, ARecordWithoutObjectivesSkipsEachStepWithOneLine) {
  LevelFixture level(1);
  level.objectives().AllObjectives[1].All.clear();
  LogCapture log;

  level.objectives().InitObjeiveMech();
  EXPECT_EQ(log.Count("All has no entry 0"), 1);
  level.objectives().EnemyKilled();
  EXPECT_EQ(log.Count("All has no entry 0"), 2);
  EXPECT_EQ(level.objectives().Progress, 0);

  level.objectives().Progressed();
  EXPECT_EQ(log.Count("All has no entry 0"), 3);
  EXPECT_EQ(level.objectives().Progress, 0);
  EXPECT_TRUE(level.Active("GameControls"));
}

TEST(Game_OBjectives_HandlerTest, SignalsAfterTheLastObjectiveAreSkipped) {
  LevelFixture level(2);
  level.test->settings().SetInt(core::ProgressKeys::Rated, 1);
  level.objectives().Progressed();
  LogCapture log;
  level.objectives().Progressed();
  level.objectives().EnemyKilled();
  EXPECT_EQ(log.Count("All has no entry 1"), 2);
  EXPECT_EQ(level.objectives().Progress, 1);

  // One success: paid and advanced once.
  level.test.RealSeconds(8.1);
  ASSERT_TRUE(level.Active("successPanel"));
  level.test->time().SetTimeScale(1);
  level.test.RealSeconds(8.1);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
}

}  // namespace
