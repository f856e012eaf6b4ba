/*
 * Plays the game through its buttons from the first scene of the real build list: consent, menus,
 * a level and the armoury. NewPlayer prepares the settings, waits for scenes and fires the rifle,
 * and the tests chain these steps, each relying on the scene the one before it left up.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "game_support/UiClicks.h"
#include "platform/scene/Scene.h"
#include "play/Ui_Dialogs.h"
#include "scenes/BuildList.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"

namespace {

using core::ProgressKeys;
using testing_support::ClickOn;

// The game as a player meets it: the real build list on a fresh data folder, from the
// consent screen; `cash` stands for what earlier wins paid.
struct NewPlayer {
  // The settings are written before scene 0 loads, so that its start-up already sees them. The
  // load uses EXPECT because a fatal ASSERT cannot return from a constructor.
  explicit NewPlayer(bool agreedBefore = false, int cash = 0) : test(scenes::BuildList::Make()) {
    if (agreedBefore) test->settings().SetInt(ProgressKeys::ConsentAd, 1);
    if (cash) test->settings().SetInt(ProgressKeys::cashin, cash);
    EXPECT_TRUE(test->LoadSceneNow(0));
    test.Frames(2);
  }
  std::string Scene() { return test->activeScene().name(); }
  platform::GameObject& Object(std::string_view name) {
    return testing_support::ObjectNamed(test.engine(), name);
  }
  // Runs frames until the scene of that name is up, for at most `seconds`.
  bool WaitFor(std::string_view scene, double seconds) {
    // Each step is 30 frames, half a second, and the name is checked first: a scene already up
    // costs no frames, and a limit of 8 s allows 16 steps.
    for (double waited = 0; waited < seconds && Scene() != scene; waited += 0.5) test.Frames(30);
    return Scene() == scene;
  }
  void PlayTheLevel() {
    // Waits up to 40 * 30 frames, 20 s, for the intro to bring up the button.
    for (int wait = 0; wait < 40 && !Object("PlayButton").activeInHierarchy(); ++wait) {
      test.Frames(30);
    }
    ASSERT_TRUE(Object("PlayButton").activeInHierarchy());
    ClickOn(test, "PlayButton");
    test.Frames(10);
  }
  void HeadShot(std::string_view figure) {
    // The figure must have a child named Head. The look target is held for two frames to turn the
    // view and released before the trigger is pulled.
    test->input().SetLookTarget(Object(figure).transform().Find("Head")->position());
    test.Frames(2);
    test->input().SetLookTarget(std::nullopt);
    test->input().SetButton("Fire1", true);
    test.Frames(2);
    test->input().SetButton("Fire1", false);
    test.Frames(10 * 60);  // the bullet camera, its slow motion and the panel's delay
  }
  int Stored(std::string_view key) { return test->settings().GetInt(key); }
  testing_support::TestEngine test;
};

TEST(PlayThroughTest, ConsentMenuFirstLevelOneHeadShotAndOnToTheNext) {
  NewPlayer player;
  ClickOn(player.test, "TickBtn");
  ClickOn(player.test, "ConsentOkBtn");
  ASSERT_TRUE(player.WaitFor("MainMenu", 8));

  ClickOn(player.test, "Playbtn");
  ClickOn(player.test, "Mission0");
  ClickOn(player.test, "Level0");
  ClickOn(player.test, "Start");
  ASSERT_TRUE(player.WaitFor("My_Game", 15)) << "the loading bar runs 10 s";
  EXPECT_EQ(core::GlobalScripts::CurrLevelIndex, 0);

  player.PlayTheLevel();
  player.HeadShot("g1.0");
  ASSERT_TRUE(player.Object("successPanel").activeSelf());
  EXPECT_EQ(player.Stored(ProgressKeys::CurrentMission), 1);
  EXPECT_EQ(player.Stored(ProgressKeys::Unlocked), 1);
  EXPECT_EQ(player.Stored(ProgressKeys::Tank1), 2);
  // A lower bound, because the mission bonus is known here only by its minimum.
  EXPECT_GE(player.Stored(ProgressKeys::cashin),
            play::Ui_Dialogs::kHeadShotCash + play::Ui_Dialogs::kMissionBonusMin);

  // The next level runs in the same scene, so the scene's name alone would not show a change; the
  // level index and the new statement do.
  ClickOn(player.test, "NextBtn");
  player.test.Frames(5);
  EXPECT_EQ(player.Scene(), "My_Game");
  EXPECT_EQ(core::GlobalScripts::CurrLevelIndex, 1);
  EXPECT_TRUE(player.Object("Statement1").activeInHierarchy()) << "level 1's intro is up";
}

// The 15000 is spent to the last coin, so a stored 0 shows that the purchase went through at that
// price.
TEST(PlayThroughTest, ARifleBoughtAndChosenInTheArmouryIsTheOneInTheLevel) {
  NewPlayer player(true, 15000);
  ASSERT_TRUE(player.WaitFor("MainMenu", 8));
  ClickOn(player.test, "ArmouryBtn");
  ASSERT_TRUE(player.WaitFor("Armoury", 2));
  ClickOn(player.test, "GunBtn1");
  ClickOn(player.test, "GunsBuy");
  ClickOn(player.test, "Selectbtn");
  EXPECT_EQ(player.Stored(ProgressKeys::cashin), 0);
  ClickOn(player.test, "MainMenuBtn");
  ASSERT_TRUE(player.WaitFor("MainMenu", 2));

  ClickOn(player.test, "Playbtn");
  ClickOn(player.test, "Mission0");
  ClickOn(player.test, "Level0");
  ClickOn(player.test, "Start");
  ASSERT_TRUE(player.WaitFor("My_Game", 15));
  // Read only once the level is up, as the dialogs belong to the scene that is running.
  const play::Ui_Dialogs* dialogs = play::Ui_Dialogs::instance.Get();
  ASSERT_NE(dialogs, nullptr);
  ASSERT_EQ(dialogs->GunsModel.size(), 6u);
  // Exactly one model may be active, the one at the position of the button clicked, GunBtn1.
  for (std::size_t gun = 0; gun < dialogs->GunsModel.size(); ++gun) {
    EXPECT_EQ(dialogs->GunsModel[gun]->activeSelf(), gun == 1) << "model " << gun;
  }
}

}  // namespace
