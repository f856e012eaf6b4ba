/*
 * Plays levels through the UI manager: start, pause, failure, success, the rating prompt,
 * restarts, the next level and quitting. Each test builds a LevelFixture for a level index, calls
 * the manager's handlers directly, and reads back active objects, the time scale, State and stored
 * settings. The level index, time scale and stored progress are shared between the manager, the
 * dialogs and the objectives, so one call is often checked in several places. Some effects come
 * later, after a delay or a scene reload, so those tests advance seconds or frames before their
 * last checks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "game_support/LevelFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/ui/Canvas.h"

namespace {

using core::GameStates;
using core::GlobalScripts;
using core::ProgressKeys;
using platform::LogCapture;
using testing_support::LevelFixture;

// Callers write a setting once the fixture exists and before the handler whose result they check,
// which puts the player at a given saved progress without playing up to it.
void Store(LevelFixture& level, std::string_view key, int value) {
  level.test->settings().SetInt(key, value);
}

float TimeScale(LevelFixture& level) {
  return level.test->time().timeScale();
}

// The State expected between StartPlay and StartGame is the one result that differs by level; the
// rest of the route is checked alike.
struct PlayStartCase {
  int level;
  GameStates afterStartPlay;
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its level
// instead of as raw bytes. The other case types below have one for the same reason.
std::ostream& operator<<(std::ostream& out, const PlayStartCase& c) {
  return out << "level " << c.level;
}

class PlayStartTest : public testing::TestWithParam<PlayStartCase> {};

// Object names carry the level index, so case 1 looks for Intro1, Enemies1 and Spawn1.
TEST_P(PlayStartTest, PlayButtonThenTheLevelsEnemiesAndPlace) {
  const int index = GetParam().level;
  const std::string suffix = std::to_string(index);
  LevelFixture level(index);
  LogCapture log;
  EXPECT_EQ(level.manager().State, GameStates::None);

  level.manager().StartPlay();
  EXPECT_TRUE(log.Contains("start play"));
  EXPECT_TRUE(level.Active("PlayButton"));
  EXPECT_EQ(level.manager().State, GetParam().afterStartPlay);

  // Half speed is set first so that the later check for 1.0 proves StartGame resets the scale; at
  // the default speed it would prove nothing.
  level.test->time().SetTimeScale(0.5f);
  level.manager().StartGame();
  EXPECT_FALSE(level.Active("Intro" + suffix));
  EXPECT_FALSE(level.Active("Statement" + suffix));
  EXPECT_TRUE(level.Active("Enemies" + suffix));
  EXPECT_FALSE(level.Active("DummyCam"));
  EXPECT_TRUE(level.Active("RigPartA"));
  EXPECT_TRUE(level.Active("RigPartB"));
  // The comparison is exact: the player must stand on the level's spawn point, not merely near it.
  EXPECT_EQ(level.Object("Player").transform().position(),
            level.Object("Spawn" + suffix).transform().position());
  EXPECT_FLOAT_EQ(level.manager().mySlider->value(), 0.0f);
  EXPECT_EQ(TimeScale(level), 1.0f);
  EXPECT_TRUE(level.manager().GamePlayed);
  EXPECT_EQ(level.manager().State, GameStates::Start);
}

// Only the first level starts playing before the play button.
INSTANTIATE_TEST_SUITE_P(Levels, PlayStartTest,
                         testing::Values(PlayStartCase{0, GameStates::Start},
                                         PlayStartCase{1, GameStates::None}));

TEST(Ui_ManagerTest, PauseStopsTimeAndResumeRestoresIt) {
  LevelFixture level(0);
  level.manager().StartGame();
  // Pausing switches off the canvas component and not its object, so the checks read enabled()
  // where Active() would not show the change.
  auto* touch = level.Object("MobileControls").GetComponent<platform::Canvas>();

  level.manager().OnTapPause();
  EXPECT_EQ(TimeScale(level), 0.0f);
  EXPECT_EQ(level.manager().State, GameStates::Paused);
  EXPECT_TRUE(level.Active("pausedPanel"));
  EXPECT_FALSE(level.Active("GameControls"));
  EXPECT_FALSE(touch->enabled());
  const float pausedAt = level.test->time().time();
  // Real seconds pass here while the scale is 0, so the game clock must read the same as before.
  level.test.RealSeconds(2);
  EXPECT_EQ(level.test->time().time(), pausedAt);

  level.manager().OnTapResume();
  EXPECT_EQ(TimeScale(level), 1.0f);
  EXPECT_EQ(level.manager().State, GameStates::Start);
  EXPECT_FALSE(level.Active("pausedPanel"));
  EXPECT_TRUE(level.Active("GameControls"));
  EXPECT_TRUE(level.Active("PauseBtn"));
  EXPECT_TRUE(touch->enabled());
}

// Failing twice must have the effect of failing once, so the second half calls OnFail again and
// expects nothing to happen.
TEST(Ui_ManagerTest, FailureOpensTheFailurePanelOnce) {
  LevelFixture level(0);
  level.manager().StartGame();

  level.manager().OnFail();
  EXPECT_TRUE(level.Active("failedPanel"));
  EXPECT_FALSE(level.Active("GameControls"));
  EXPECT_FALSE(level.Active("Enemies0"));
  EXPECT_EQ(TimeScale(level), 0.0f);
  EXPECT_EQ(level.manager().State, GameStates::Paused);

  // The visible results of the first failure are undone by hand. A second OnFail that still acted
  // would reopen the panel and stop time again.
  level.Object("failedPanel").SetActive(false);
  level.test->time().SetTimeScale(1);
  level.manager().OnFail();
  EXPECT_FALSE(level.Active("failedPanel"));
  EXPECT_EQ(TimeScale(level), 1.0f);
}

TEST(Ui_ManagerTest, SuccessThroughKillsOpensTheDialogThreeSecondsLater) {
  LevelFixture level(1);
  level.manager().StartGame();
  LogCapture log;

  // One kill is enough to win level 1. State becomes Paused at once, but game time has to keep
  // running, because the wait for the dialog is measured in it.
  level.objectives().EnemyKilled();
  EXPECT_EQ(level.manager().State, GameStates::Paused);
  EXPECT_EQ(level.TextOf("OnSuccesTxt"), "Success");
  // The two waits add up to 3.1 s and bracket the three-second delay, leaving 0.1 s on either side
  // for frame steps.
  level.test.RealSeconds(2.9);
  EXPECT_FALSE(level.Active("successPanel"));
  level.test.RealSeconds(0.2);
  EXPECT_TRUE(level.Active("successPanel"));
  // Opening the dialog, not winning, moves the index on, here from 1 to 2. Handlers that run after
  // the dialog therefore find the next level already selected.
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 2);
  EXPECT_TRUE(log.Contains("current level2"));
  EXPECT_EQ(TimeScale(level), 0.0f);
}

// The dialog's delay counts game time. Ten real seconds of pause use up none of it, so after
// resuming the full three seconds are still to come.
TEST(Ui_ManagerTest, SuccessDialogWaitsWhileTimeStandsStill) {
  LevelFixture level(1);
  level.manager().StartGame();
  level.objectives().EnemyKilled();
  level.manager().OnTapPause();
  level.test.RealSeconds(10);
  EXPECT_FALSE(level.Active("successPanel"));

  level.manager().OnTapResume();
  level.test.RealSeconds(2.9);
  EXPECT_FALSE(level.Active("successPanel"));
  level.test.RealSeconds(0.2);
  EXPECT_TRUE(level.Active("successPanel"));
}

// The expected value is the stored count after one OnSuccess on that level.
struct UnlockCase {
  int level;
  int storedUnlocked;
  int expected;
};

std::ostream& operator<<(std::ostream& out, const UnlockCase& c) {
  return out << "level " << c.level << " Unlocked " << c.storedUnlocked;
}

class UnlockTest : public testing::TestWithParam<UnlockCase> {};

// One more level opens when the level won is at or beyond the stored count.
TEST_P(UnlockTest, SuccessRaisesTheStoredCountByOne) {
  LevelFixture level(GetParam().level);
  Store(level, ProgressKeys::Unlocked, GetParam().storedUnlocked);
  level.manager().OnSuccess();
  EXPECT_EQ(level.Stored(ProgressKeys::Unlocked), GetParam().expected);
}

// Level 3 with a stored 1 gives 2, not 4: the count grows by one and does not jump to the level
// won. Level 0 with a stored 3 is a replay and leaves the count alone.
INSTANTIATE_TEST_SUITE_P(Levels, UnlockTest,
                         testing::Values(UnlockCase{0, 0, 1}, UnlockCase{0, 3, 3},
                                         UnlockCase{3, 1, 2}, UnlockCase{3, 3, 4}));

// OnLater raises RateSeen by one and OnRated sets Rated to 1; together with the level they decide
// whether the prompt appears.
struct RatingCase {
  int level;
  int rateSeen;
  int rated;
  bool prompt;
};

std::ostream& operator<<(std::ostream& out, const RatingCase& c) {
  return out << "level " << c.level << " RateSeen " << c.rateSeen << " Rated " << c.rated;
}

class RatingPromptTest : public testing::TestWithParam<RatingCase> {};

// About five seconds after OnSuccessAfter comes either the rating prompt or the ordinary success.
// The checks at 4.9 s and 5.1 s show that neither comes early.
TEST_P(RatingPromptTest, DelayedSuccessOffersThePromptWhileItIsDue) {
  const RatingCase& rating = GetParam();
  LevelFixture level(rating.level);
  Store(level, ProgressKeys::RateSeen, rating.rateSeen);
  Store(level, ProgressKeys::Rated, rating.rated);
  LogCapture log;

  level.manager().OnSuccessAfter();
  EXPECT_FALSE(level.Active("GameControls"));
  EXPECT_FALSE(level.Active("PauseBtn"));
  level.test.RealSeconds(4.9);
  EXPECT_FALSE(level.Active("RateUsPanel"));
  EXPECT_EQ(level.manager().State, GameStates::None);

  level.test.RealSeconds(0.2);
  EXPECT_EQ(level.Active("RateUsPanel"), rating.prompt);
  // State tells the two outcomes apart. StartGame was not called, so it stays None while the
  // prompt waits for an answer and turns Paused once the ordinary success has run.
  EXPECT_EQ(level.manager().State, rating.prompt ? GameStates::None : GameStates::Paused);
  // Only the first rating level says so.
  EXPECT_EQ(log.Count("rateShow"), rating.prompt && rating.level == 2 ? 1 : 0);
}

// In these cases levels 2 and 5 prompt while RateSeen is below 2 and Rated is 0. Level 1 does not
// prompt even with both at 0.
INSTANTIATE_TEST_SUITE_P(Answers, RatingPromptTest,
                         testing::Values(RatingCase{2, 0, 0, true}, RatingCase{2, 1, 0, true},
                                         RatingCase{2, 2, 0, false}, RatingCase{2, 0, 1, false},
                                         RatingCase{5, 0, 0, true}, RatingCase{5, 1, 0, true},
                                         RatingCase{5, 2, 0, false}, RatingCase{5, 0, 1, false},
                                         RatingCase{1, 0, 0, false}));

TEST(Ui_ManagerTest, LaterCountsAndGoesOnToTheUsualSuccess) {
  LevelFixture level(2);
  Store(level, ProgressKeys::RateSeen, 1);
  level.manager().OnSuccessAfter();
  level.test.RealSeconds(5.1);
  // The answer is only meaningful with the prompt open, so the test stops here if it is not.
  ASSERT_TRUE(level.Active("RateUsPanel"));

  level.manager().OnLater();
  EXPECT_FALSE(level.Active("RateUsPanel"));
  // RateSeen goes from 1 to 2, the value at which the cases above no longer prompt.
  EXPECT_EQ(level.Stored(ProgressKeys::RateSeen), 2);
  EXPECT_EQ(level.Stored(ProgressKeys::Unlocked), 1);
  EXPECT_EQ(level.manager().State, GameStates::Paused);
  // The ordinary success has its own three-second wait, which starts with the answer and not with
  // the win.
  level.test.RealSeconds(3.1);
  EXPECT_TRUE(level.Active("successPanel"));
}

TEST(Ui_ManagerTest, RatedOpensTheSuccessDialogAtOnceAndUnlocksOnce) {
  LevelFixture level(2);
  // Puts State at Start, so the check near the end can show that OnRated leaves it alone.
  level.manager().StartGame();
  Store(level, ProgressKeys::Unlocked, 0);
  level.manager().OnSuccessAfter();
  level.test.RealSeconds(5.1);
  ASSERT_TRUE(level.Active("RateUsPanel"));

  level.manager().OnRated();
  EXPECT_FALSE(level.Active("RateUsPanel"));
  EXPECT_EQ(level.Stored(ProgressKeys::Rated), 1);
  EXPECT_TRUE(level.Active("successPanel"));
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
  // A second raise would show as 2, since level 2 is still beyond a stored count of 1.
  EXPECT_EQ(level.Stored(ProgressKeys::Unlocked), 1);
  // Nothing else of the usual success runs on this path.
  EXPECT_EQ(level.manager().State, GameStates::Start);
  EXPECT_EQ(level.TextOf("OnSuccesTxt"), "");
  // The dialog is open already, so no delayed call of this name may be left waiting.
  EXPECT_FALSE(level.manager().IsCallPending("SuccesFunctionCall"));
}

// With true the index is lowered first, from 3 to 2, and the dialog's usual raise brings it back
// to 3. The player thus ends on the level just won.
TEST(Ui_ManagerTest, SuccessWithoutANextLevelKeepsThePlayerOnThisOne) {
  LevelFixture level(3);
  level.manager().OnSuccessAfter(true);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 2);
  EXPECT_TRUE(level.Active("ContinueBtn"));
  EXPECT_FALSE(level.Active("GameControls"));
  EXPECT_FALSE(level.Active("PauseBtn"));

  // Never the rating prompt, although the lowered index is a rating level.
  level.test.RealSeconds(5.1);
  EXPECT_FALSE(level.Active("RateUsPanel"));
  EXPECT_EQ(level.manager().State, GameStates::Paused);
  // The success ran after about five seconds; its dialog needs a further three.
  level.test.RealSeconds(3.1);
  EXPECT_TRUE(level.Active("successPanel"));
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
}

TEST(Ui_ManagerTest, SuccessWithANextLevelLeavesTheIndex) {
  LevelFixture level(1);
  level.manager().OnSuccessAfter(false);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 1);
  EXPECT_FALSE(level.Active("ContinueBtn"));
  // The pending call is looked up by name, so the test need not wait for the success to run.
  EXPECT_TRUE(level.manager().IsCallPending("OnSuccess"));
}

// The progress value is the objective reached at the time of failure. A restart in place keeps the
// loaded scene and its manager; otherwise the scene is loaded again.
struct RestartCase {
  int level;
  int progress;
  bool inPlace;
};

std::ostream& operator<<(std::ostream& out, const RestartCase& c) {
  return out << "level " << c.level << " objective " << c.progress;
}

class RestartOnFailTest : public testing::TestWithParam<RestartCase> {};

TEST_P(RestartOnFailTest, FirstLevelPastItsFirstObjectiveRestartsInPlace) {
  const RestartCase& restart = GetParam();
  LevelFixture level(restart.level);
  level.manager().StartGame();
  // Set directly, so the test need not play through the objectives to reach this point.
  level.objectives().Progress = restart.progress;
  level.manager().OnFail();
  // Stored as 1 after the failure, so that the 0 checked below must come from the restart, on both
  // paths.
  Store(level, ProgressKeys::InventoryStoredToLoad, 1);
  // A Ref turns false once its object is gone, so after the reload it tells the old manager from
  // the new one that level.manager() returns.
  const platform::Ref<play::Ui_Manager> before = play::Ui_Manager::instance;
  LogCapture log;

  level.manager().RestartOnFail();
  level.test.Frames(2);
  EXPECT_EQ(static_cast<bool>(before), restart.inPlace);
  EXPECT_EQ(log.Count("here"), restart.inPlace && restart.progress == 1 ? 1 : 0);
  EXPECT_EQ(level.Stored(ProgressKeys::InventoryStoredToLoad), 0);
  EXPECT_EQ(TimeScale(level), 1.0f);
  if (restart.inPlace) {
    EXPECT_EQ(level.manager().State, GameStates::Start);
    EXPECT_FALSE(level.Active("failedPanel"));
    EXPECT_TRUE(level.Active("PauseBtn"));
    EXPECT_EQ(level.objectives().Progress, restart.progress);
    EXPECT_FALSE(level.Active("Enemies0")) << "the failure hid them and nothing brings them back";
  } else {
    // These are the starting values of the freshly loaded scene: play not begun and no objective
    // reached.
    EXPECT_EQ(level.manager().State, GameStates::None);
    EXPECT_EQ(level.objectives().Progress, 0);
  }
}

// On level 0, progress 1 and 2 restart in place while 0 and 3 reload. Level 1 reloads even at
// progress 1.
INSTANTIATE_TEST_SUITE_P(Objectives, RestartOnFailTest,
                         testing::Values(RestartCase{0, 1, true}, RestartCase{0, 2, true},
                                         RestartCase{0, 0, false}, RestartCase{0, 3, false},
                                         RestartCase{1, 1, false}));

struct NextCase {
  int index;
  int next;
};

std::ostream& operator<<(std::ostream& out, const NextCase& c) {
  return out << "index " << c.index;
}

class OnTapNextTest : public testing::TestWithParam<NextCase> {};

// The handler does not add one to the index, since the success dialog has already done so; it
// loads the level the index names.
TEST_P(OnTapNextTest, WrapsAbove28AndReloads) {
  LevelFixture level(0);
  GlobalScripts::CurrLevelIndex = GetParam().index;
  // A non-zero count makes the reset to 0 visible.
  level.manager().CountDeadAI = 4;
  const platform::Ref<play::Ui_Manager> before = play::Ui_Manager::instance;
  LogCapture log;

  level.manager().OnTapNext();
  EXPECT_TRUE(log.Contains("next_0"));
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, GetParam().next);
  EXPECT_EQ(level.manager().CountDeadAI, 0);
  // These checks still look at the old scene: the objects change at once, while the reload happens
  // within the next two frames.
  EXPECT_FALSE(level.Active("Player"));
  EXPECT_FALSE(level.Active("successPanel"));
  EXPECT_TRUE(level.Active("ManagerPauseBtn"));
  level.test.Frames(2);
  EXPECT_FALSE(before);
  EXPECT_EQ(level.objectives().currentLevel, GetParam().next);
}

// Indices 1, 29 and 39 are loaded as they are, and 40 goes back to 0.
INSTANTIATE_TEST_SUITE_P(Indices, OnTapNextTest,
                         testing::Values(NextCase{29, 29}, NextCase{39, 39}, NextCase{40, 0},
                                         NextCase{1, 1}));

TEST(Ui_ManagerTest, RestartAfterSuccessReplaysTheLevelJustWon) {
  LevelFixture level(1);
  // Opens the dialog without its delay. It raises the index from 1 to 2, and the restart has to
  // take that step back.
  level.dialogs().Dia_Success();
  ASSERT_EQ(GlobalScripts::CurrLevelIndex, 2);

  level.manager().OnTapRestartAfterSuccess();
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 1);
  // The lowered index is stored as well, so the saved mission agrees with the level being
  // reloaded.
  EXPECT_EQ(level.Stored(ProgressKeys::CurrentMission), 1);
  EXPECT_EQ(TimeScale(level), 1.0f);
  level.test.Frames(2);
  EXPECT_TRUE(level.Active("Intro1"));
  EXPECT_EQ(level.objectives().currentLevel, 1);
}

TEST(Ui_ManagerTest, MainMenuButtonLoadsSceneOneAtNormalTime) {
  LevelFixture level(0);
  // Pausing first stops time, so the check for 1.0 shows that leaving for the menu restores it.
  level.manager().OnTapPause();
  level.manager().OnTapMain();
  EXPECT_EQ(TimeScale(level), 1.0f);
  level.test.Frames(1);
  EXPECT_EQ(level.test->activeScene().buildIndex(), 1);
}

TEST(Ui_ManagerTest, ClosingTheInLevelPanelResumes) {
  LevelFixture level(0);
  level.manager().OnTapPause();
  // The panel is opened by hand over a paused game. Closing it must bring back everything that
  // resuming does: controls, pause button, touch canvas and normal time.
  level.Object("CAdd").SetActive(true);

  level.manager().closeCAdds();
  EXPECT_FALSE(level.Active("CAdd"));
  EXPECT_TRUE(level.Active("GameControls"));
  EXPECT_TRUE(level.Active("PauseBtn"));
  EXPECT_TRUE(level.Object("MobileControls").GetComponent<platform::Canvas>()->enabled());
  EXPECT_EQ(TimeScale(level), 1.0f);
}

TEST(Ui_ManagerTest, QuittingDuringALevelIsStored) {
  LevelFixture level(0);
  // Shutdown alone must write the flag; no handler is called first. A restart after failure sets
  // the same flag back to 0.
  level.test->Shutdown();
  EXPECT_EQ(level.Stored(ProgressKeys::InventoryStoredToLoad), 1);
}

}  // namespace
