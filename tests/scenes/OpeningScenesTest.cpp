/*
 * Opens a scene of the real build by name, clicks its buttons and reads the stored settings, to
 * follow the player's consent from being given to being withdrawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ProgressKeys.h"
#include "game_support/UiClicks.h"
#include "platform/device/AppIdentity.h"
#include "platform/scene/Scene.h"
#include "scenes/BuildList.h"
#include "scenes/ConsentScene.h"
#include "scenes/MainMenuScene.h"
#include "support/TestEngine.h"

namespace {

using core::ProgressKeys;
using testing_support::ClickOn;

// The real build: the opening scene, then what a player does with it.
struct OpeningRun {
  OpeningRun() : test(scenes::BuildList::Make()) {}
  void Open(const char* scene) {
    // The index is used unchecked, so the name must be in the build list. A failed load ends only
    // this method, not the test that called it.
    ASSERT_TRUE(test->LoadSceneNow(*scenes::BuildList::Make().IndexOf(scene)));
    test.Frames(2);
  }
  std::string Scene() { return test->activeScene().name(); }
  testing_support::TestEngine test;
};

TEST(OpeningScenesTest, AgreeingOnTheConsentScreenStoresItAndTheMainMenuFollows) {
  OpeningRun run;
  run.Open(scenes::ConsentScene::kName);
  EXPECT_EQ(run.test->settings().GetString(ProgressKeys::GameId),
            run.test->appIdentity().packageId());
  ClickOn(run.test, "TickBtn");
  ClickOn(run.test, "ConsentOkBtn");
  EXPECT_EQ(run.test->settings().GetInt(ProgressKeys::ConsentAd), 1);
  // At 60 frames a second the consent screen is still up after 5 s and gone by 7 s, so the change
  // must fall between the two.
  run.test.Frames(5 * 60);
  EXPECT_EQ(run.Scene(), scenes::ConsentScene::kName);
  run.test.Frames(2 * 60);
  EXPECT_EQ(run.Scene(), scenes::MainMenuScene::kName);
}

TEST(OpeningScenesTest, TheMenusPrivacyPanelTakesTheAgreementBack) {
  OpeningRun run;
  // Stored before the menu opens, so that the 0 at the end is a real change.
  run.test->settings().SetInt(ProgressKeys::ConsentAd, 1);
  run.Open(scenes::MainMenuScene::kName);
  ClickOn(run.test, "PrivacyBtn");
  ClickOn(run.test, "WithdrawBtn");
  EXPECT_EQ(run.test->settings().GetInt(ProgressKeys::ConsentAd), 0);
}

}  // namespace
