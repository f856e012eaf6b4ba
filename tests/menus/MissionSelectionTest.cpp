#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "MenuScenes.h"
#include "core/GlobalScripts.h"
#include "menus/MissionSelection.h"
#include "platform/base/LogCapture.h"
#include "platform/ui/Button.h"
#include "support/SceneLookup.h"

namespace {

using core::GlobalScripts;
using testing_support::ClickOn;
using testing_support::MenuScenes;
using testing_support::TestEngine;

// One mission's screen loaded with what the store holds; one frame has run.
class MissionSelectionTest : public testing::Test {
 protected:
  static std::string Key(int mission) { return "Tank" + std::to_string(mission); }
  void Open(int mission, std::optional<int> counter) {
    if (counter) test->settings().SetInt(Key(mission), *counter);
    ASSERT_TRUE(test->LoadSceneNow(MenuScenes::MissionIndex(mission)));
    test.Frames(1);
  }
  platform::GameObject& Object(std::string_view name) {
    return testing_support::ObjectNamed(test.engine(), name);
  }
  bool Active(std::string_view name) { return Object(name).activeSelf(); }
  std::string_view Scene() { return test->activeScene().name(); }
  int OneShotClicks() {
    int clicks = 0;
    for (const platform::VoiceStart& start : test->audio().played())
      clicks += start.oneShot && start.clip == "ButtonClick" && start.object == "MissionScreen";
    return clicks;
  }

  TestEngine test{MenuScenes::Missions()};
};

struct CounterCase {
  int mission;
  std::optional<int> stored;
  const char* logged;
  int storedAfter;
};

std::ostream& operator<<(std::ostream& out, const CounterCase& c) {
  return out << "mission " << c.mission << ", "
             << (c.stored ? std::to_string(*c.stored) : "nothing");
}

class MissionCounterTest : public MissionSelectionTest,
                           public testing::WithParamInterface<CounterCase> {};

TEST_P(MissionCounterTest, TheCounterIsHeldAtOneToTenAndOpensThatManyButtons) {
  const CounterCase& c = GetParam();
  platform::LogCapture log;
  Open(c.mission, c.stored);
  EXPECT_TRUE(log.Contains(c.logged));
  EXPECT_EQ(test->settings().GetInt(Key(c.mission)), c.storedAfter);
  for (int n = 1; n <= 10; ++n) {
    const std::string number = std::to_string(n);
    const bool open = n <= c.storedAfter;
    EXPECT_EQ(Object("LevelBtn" + number).GetComponent<platform::Button>()->interactable, open)
        << n;
    EXPECT_EQ(Active("Lock" + number), !open) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Counters, MissionCounterTest,
                         testing::Values(CounterCase{1, std::nullopt, "Open Tanks1 Level: 0", 1},
                                         CounterCase{2, 15, "Open Truck2 Level: 15", 10},
                                         CounterCase{3, -2, "Open Truck1 Level: -2", 1},
                                         CounterCase{4, 4, "Open Truck1 Level: 4", 4},
                                         CounterCase{1, 10, "Open Tanks1 Level: 10", 10}));

struct ButtonCase {
  int mission;
  int button;
  int levelIndex;
};

std::ostream& operator<<(std::ostream& out, const ButtonCase& c) {
  return out << "mission " << c.mission << " button " << c.button;
}

class MissionButtonTest : public MissionSelectionTest,
                          public testing::WithParamInterface<ButtonCase> {};

TEST_P(MissionButtonTest, ALevelButtonSetsItsIndexAndShowsTheLoadingPanel) {
  const ButtonCase& c = GetParam();
  Open(c.mission, 10);
  ClickOn(test, "LevelBtn" + std::to_string(c.button));
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.levelIndex);
  EXPECT_TRUE(Active("loading"));
  EXPECT_FALSE(Active("back"));
  EXPECT_FALSE(Active("button_back"));
  EXPECT_EQ(OneShotClicks(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MissionButtonTest,
                         testing::Values(ButtonCase{3, 7, 26}, ButtonCase{1, 1, 0},
                                         ButtonCase{2, 3, 12}, ButtonCase{4, 10, 39}));

class MissionBackTest : public MissionSelectionTest, public testing::WithParamInterface<int> {};

// Every screen's back distance leads to the one mission-choice scene before them.
TEST_P(MissionBackTest, BackGoesToTheMissionChoice) {
  Open(GetParam(), std::nullopt);
  ClickOn(test, "back");
  EXPECT_EQ(Scene(), "MissionChoice");
  EXPECT_EQ(OneShotClicks(), 1);
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionBackTest, testing::Values(1, 2, 3, 4));

TEST_F(MissionSelectionTest, TheGameLoadsTenSecondsAfterTheFirstPressWithTheLastIndex) {
  Open(3, 10);
  ClickOn(test, "LevelBtn2");
  const float pressedAt = test->time().time();
  test.RealSeconds(3);
  ClickOn(test, "LevelBtn5");
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 24);

  test.RealSeconds(9.9 - (test->time().time() - pressedAt));
  EXPECT_EQ(Scene(), "MissionThree");
  test.RealSeconds(0.15);
  EXPECT_EQ(Scene(), "GamePlay");
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 24);
}

TEST_F(MissionSelectionTest, AButtonOutsideTheTenIsRefused) {
  Open(1, 10);
  platform::LogCapture log;
  GlobalScripts::CurrLevelIndex = 3;
  auto* screen = Object("MissionScreen").GetComponent<menus::MissionSelection>();
  for (int number : {0, 11}) screen->OnBtnLevel(number);
  test.RealSeconds(11);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
  EXPECT_EQ(Scene(), "MissionOne");
  EXPECT_EQ(log.Count("no level button"), 2);
}

}  // namespace
