#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/GlobalScripts.h"
#include "game_support/LevelFixture.h"
#include "platform/base/LogCapture.h"

namespace {

using core::GlobalScripts;
using platform::LogCapture;
using platform::Vector3;
using testing_support::LevelFixture;

TEST(Levels_ControllerTest, ShowsTheCurrentLevelsIntroAndStatement) {
  LogCapture log;
  LevelFixture level(1);
  for (int i = 0; i < LevelFixture::kLevels; ++i) {
    const std::string suffix = std::to_string(i);
    EXPECT_EQ(level.Active("Intro" + suffix), i == 1) << i;
    EXPECT_EQ(level.Active("Statement" + suffix), i == 1) << i;
    EXPECT_FALSE(level.Active("Enemies" + suffix)) << "enemies wait for play: " << i;
  }
  EXPECT_TRUE(log.Contains("levelsIntro1"));
  EXPECT_TRUE(log.Contains("Enter"));

  // The previous level's intro goes off.
  level.test->time().SetTimeScale(0);
  GlobalScripts::CurrLevelIndex = 2;
  level.levels().selectlevelIntro();
  EXPECT_FALSE(level.Active("Intro1"));
  EXPECT_TRUE(level.Active("Intro2"));
  EXPECT_TRUE(level.Active("Statement2"));
  EXPECT_EQ(level.test->time().timeScale(), 1.0f);
}

TEST(Levels_ControllerTest, FirstLevelHasNoPreviousIntroToHide) {
  LogCapture log;
  LevelFixture level(0);
  EXPECT_TRUE(level.Active("Intro0"));
  EXPECT_FALSE(log.Contains("has no entry"));
}

struct SpawnCase {
  int index;
  bool placed;
  bool logsOn;
};

std::ostream& operator<<(std::ostream& out, const SpawnCase& c) {
  return out << "index " << c.index;
}

class PlacementTest : public testing::TestWithParam<SpawnCase> {};

// Each of the 40 levels has its spawn point; past them the player keeps the scene's place.
TEST_P(PlacementTest, PlacesThePlayerForEachOfThe40Levels) {
  LevelFixture level(0);
  levels::Levels_Controller& setup = level.levels();
  for (int i = LevelFixture::kLevels; i <= 40; ++i) {
    platform::GameObject& spawn = level.test->CreateObject("Spawn" + std::to_string(i));
    spawn.transform().SetPosition({10.0f * i, 0.0f, 5.0f});
    spawn.transform().SetEulerAngles({0.0f, 30.0f * i, 0.0f});
    setup.playerposition.push_back(spawn.transform());
  }
  platform::Transform& player = level.Object("Player").transform();
  const Vector3 scenePlace{-1.0f, 2.0f, -3.0f};
  player.SetPosition(scenePlace);
  GlobalScripts::CurrLevelIndex = GetParam().index;
  LogCapture log;

  setup.selectlevelstart();
  const platform::Transform& spawn =
      level.Object("Spawn" + std::to_string(GetParam().index)).transform();
  if (GetParam().placed) {
    EXPECT_EQ(player.position(), spawn.position());
    EXPECT_NEAR(player.eulerAngles().y, spawn.eulerAngles().y, 0.01f);
  } else {
    EXPECT_EQ(player.position(), scenePlace);
  }
  EXPECT_EQ(level.Active("RigPartA"), GetParam().placed);
  EXPECT_EQ(level.Active("RigPartB"), GetParam().placed);
  EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "on"), GetParam().logsOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Indices, PlacementTest,
                         testing::Values(SpawnCase{0, true, true},
                                         SpawnCase{27, true, false},
                                         SpawnCase{28, true, false},
                                         SpawnCase{39, true, false},
                                         SpawnCase{40, false, false}));

TEST(Levels_ControllerTest, MissionTextByMissionNumber) {
  LevelFixture level(0);
  const struct {
    int mission;
    const char* text;
  } cases[] = {{0, "Success."}, {1, "Success"}, {19, "Success"}, {20, ""}, {-1, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(level.levels().GetMissionText(c.mission), c.text) << c.mission;
  }
}

}  // namespace
