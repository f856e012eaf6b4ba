#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "MenuScenes.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "menus/LevelSelection.h"
#include "platform/ui/Button.h"
#include "support/SceneLookup.h"

namespace {

using core::GlobalScripts;
using core::ProgressKeys;
using testing_support::ClickOn;
using testing_support::ClicksFrom;
using testing_support::MenuScenes;
using testing_support::TestEngine;

constexpr int kLevels = 40;
constexpr int kMissions = 4;

// The main menu with its level choice opened through the play button.
class LevelSelectionTest : public testing::Test {
 protected:
  void Open(std::optional<int> unlocked) {
    if (unlocked) test->settings().SetInt(ProgressKeys::Unlocked, *unlocked);
    ASSERT_TRUE(test->LoadSceneNow(0));
    test.Frames(1);
    ClickOn(test, "Playbtn");
  }
  platform::GameObject& Object(std::string_view name) {
    return testing_support::ObjectNamed(test.engine(), name);
  }
  bool Active(std::string_view name) { return Object(name).activeSelf(); }
  bool Interactable(std::string_view name) {
    return Object(name).GetComponent<platform::Button>()->interactable;
  }
  menus::LevelSelection& selection() {
    return *Object("LevelSelection").GetComponent<menus::LevelSelection>();
  }
  // Open: the button takes presses and its lock is hidden; locked: the reverse.
  void ExpectOpen(const std::string& button, const std::string& lock, bool open) {
    EXPECT_EQ(Interactable(button), open) << button;
    EXPECT_EQ(Active(lock), !open) << lock;
  }

  TestEngine test{MenuScenes::MainMenu()};
};

struct UnlockCase {
  std::optional<int> stored;
  int storedAfter;
  int lastOpenLevel;
  int lastOpenMission;
};

std::ostream& operator<<(std::ostream& out, const UnlockCase& c) {
  return out << (c.stored ? std::to_string(*c.stored) : "nothing") << " stored";
}

class LevelSelectionUnlockTest : public LevelSelectionTest,
                                 public testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelSelectionUnlockTest, TheStoredCountOpensLevelsAndMissions) {
  const UnlockCase& c = GetParam();
  Open(c.stored);
  EXPECT_EQ(test->settings().GetInt(ProgressKeys::Unlocked, -99), c.stored ? c.storedAfter : -99);
  for (int m = 0; m < kMissions; ++m) {
    const std::string number = std::to_string(m);
    ExpectOpen("Mission" + number, "MissionLock" + number, m <= c.lastOpenMission);
    EXPECT_TRUE(Active("Mission" + number));
    EXPECT_FALSE(Active("Mission" + number + "Levels"));
  }
  for (int level = 0; level < kLevels; ++level) {
    const std::string number = std::to_string(level);
    ExpectOpen("Level" + number, "LevelLock" + number, level <= c.lastOpenLevel);
  }
  EXPECT_EQ(selection().UnlockedMissions, c.lastOpenMission);
}

// The missions' thresholds are 9, 19, 29 and 39.
INSTANTIATE_TEST_SUITE_P(Counts, LevelSelectionUnlockTest,
                         testing::Values(UnlockCase{std::nullopt, 0, 0, 0}, UnlockCase{0, 0, 0, 0},
                                         UnlockCase{10, 10, 10, 1}, UnlockCase{9, 9, 9, 0},
                                         UnlockCase{kLevels, kLevels - 1, kLevels - 1, kMissions},
                                         UnlockCase{-3, 0, 0, 0}));

TEST_F(LevelSelectionTest, ChoosingALevelShowsItsTextAndOpensStart) {
  Open(10);
  EXPECT_FALSE(Interactable("Start"));
  ClickOn(test, "Mission0");
  EXPECT_TRUE(Active("Mission0Levels"));
  EXPECT_FALSE(Active("Mission1Levels"));
  EXPECT_FALSE(Active("Mission0"));
  EXPECT_TRUE(Active("BackMissions"));
  EXPECT_FALSE(Active("BackMain"));

  ClickOn(test, "Level2");
  ClickOn(test, "Level4");
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 4);
  EXPECT_TRUE(Interactable("Start"));
  for (int level = 0; level < kLevels; ++level)
    EXPECT_EQ(Active("LevelInfo" + std::to_string(level)), level == 4) << level;
  // The play button and the two level buttons click.
  EXPECT_EQ(ClicksFrom(test, "ButtonClickSound"), 3);
}

TEST_F(LevelSelectionTest, ALockedLevelTakesNoPress) {
  Open(std::nullopt);
  GlobalScripts::CurrLevelIndex = 0;
  ClickOn(test, "Mission0");
  ClickOn(test, "Level1");
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);
  EXPECT_FALSE(Interactable("Start"));
}

TEST_F(LevelSelectionTest, BackToMissionsClosesTheLevelsAndReadsTheCountAgain) {
  Open(10);
  ClickOn(test, "Mission1");
  EXPECT_TRUE(Active("Mission1Levels"));
  test->settings().SetInt(ProgressKeys::Unlocked, 20);
  ClickOn(test, "BackMissions");
  EXPECT_FALSE(Active("Mission1Levels"));
  EXPECT_FALSE(Active("BackMissions"));
  EXPECT_TRUE(Active("BackMain"));
  for (int m = 0; m < kMissions; ++m) EXPECT_TRUE(Active("Mission" + std::to_string(m)));
  ExpectOpen("Mission2", "MissionLock2", true);
  ExpectOpen("Mission3", "MissionLock3", false);
}

}  // namespace
