#include "play/PauseOnFocusLoss.h"

#include <gtest/gtest.h>

#include "core/GameStates.h"
#include "game_support/LevelFixture.h"
#include "platform/input/Input.h"

namespace {

using core::GameStates;
using testing_support::LevelFixture;

// A level of the test gameplay scene with the pause on focus loss and Escape.
class PauseOnFocusLossTest : public testing::Test {
 protected:
  PauseOnFocusLossTest() {
    level.test->CreateObject("PauseOnFocusLoss").AddComponent<play::PauseOnFocusLoss>();
    level.test.Frames(1);
  }

  platform::Input& input() { return level.test->input(); }
  GameStates state() { return level.manager().State; }
  float timeScale() { return level.test->time().timeScale(); }
  // Escape pressed on one frame and let go on the next.
  void TapEscape() {
    input().SetKey("escape", true);
    level.test.Frames(1);
    input().SetKey("escape", false);
    level.test.Frames(1);
  }
  void Play() {
    level.manager().StartGame();
    level.test.Frames(1);
  }

  LevelFixture level{1};
};

TEST_F(PauseOnFocusLossTest, LosingTheFocusPausesARunningLevelAndFreesTheCursor) {
  Play();
  EXPECT_TRUE(input().cursorLocked()) << "play captures the mouse";

  level.test->SetFocus(false);
  EXPECT_EQ(state(), GameStates::Paused);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(level.Active("pausedPanel"));
  EXPECT_FALSE(level.Active("GameControls"));
  EXPECT_FALSE(input().cursorLocked());

  // Coming back leaves the level paused for the player to resume.
  level.test->SetFocus(true);
  level.test.Frames(2);
  EXPECT_EQ(state(), GameStates::Paused);
  EXPECT_FALSE(input().cursorLocked());
}

TEST_F(PauseOnFocusLossTest, EscapeTogglesThePauseAndTheCursorFollows) {
  Play();
  TapEscape();
  EXPECT_EQ(state(), GameStates::Paused);
  EXPECT_TRUE(level.Active("pausedPanel"));
  EXPECT_FALSE(input().cursorLocked());

  TapEscape();
  EXPECT_EQ(state(), GameStates::Start);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(level.Active("pausedPanel"));
  EXPECT_TRUE(input().cursorLocked());

  // A pause from the pause button resumes on Escape too.
  level.manager().OnTapPause();
  TapEscape();
  EXPECT_EQ(state(), GameStates::Start);
}

// The intro, the play button and a result panel are no running level.
TEST_F(PauseOnFocusLossTest, OutsideARunningLevelEscapeAndFocusLossDoNothing) {
  const auto expectUntouched = [&](GameStates expected, const char* when) {
    TapEscape();
    level.test->SetFocus(false);
    level.test->SetFocus(true);
    level.test.Frames(1);
    EXPECT_EQ(state(), expected) << when;
    EXPECT_FALSE(level.Active("pausedPanel")) << when;
    EXPECT_FALSE(input().cursorLocked()) << when;
  };
  expectUntouched(GameStates::None, "during the intro");
  level.manager().StartPlay();
  expectUntouched(GameStates::None, "at the play button");
  Play();
  level.manager().OnFail();
  level.test.Frames(1);
  expectUntouched(GameStates::Paused, "on the failure panel");
  EXPECT_TRUE(level.Active("failedPanel"));
}

// The first level reads as started once its intro ends, before its play button.
TEST(PauseOnFocusLossStartTest, TheFirstLevelsPlayButtonIsNoRunningLevel) {
  LevelFixture level(0);
  level.test->CreateObject("PauseOnFocusLoss").AddComponent<play::PauseOnFocusLoss>();
  level.manager().StartPlay();
  ASSERT_EQ(level.manager().State, GameStates::Start);
  level.test->input().SetKey("escape", true);
  level.test.Frames(1);
  EXPECT_FALSE(level.Active("pausedPanel"));
  EXPECT_FALSE(level.test->input().cursorLocked()) << "the play button must stay clickable";
}

TEST_F(PauseOnFocusLossTest, LeavingTheSceneFreesTheCursor) {
  Play();
  ASSERT_TRUE(input().cursorLocked());
  level.test->LoadScene(1);
  level.test.Frames(2);
  EXPECT_FALSE(input().cursorLocked());
}

}  // namespace
