#include <gtest/gtest.h>

#include <string_view>

#include "armoury/Guns_Selection.h"
#include "bulletcam/follow.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "platform/Engine.h"
#include "support/TestEngine.h"

namespace {

using core::ProgressKeys;

TEST(GameStateDefaultsTest, FreshStartHasDefaultStaticsAndEmptyProgress) {
  core::GlobalScripts::CurrLevelIndex = 7;
  bulletcam::follow::followChk = true;
  armoury::Guns_Selection::g_no = 3;
  testing_support::TestEngine test;  // a new run of the app

  EXPECT_EQ(core::GlobalScripts::CurrLevelIndex, 0);
  EXPECT_EQ(armoury::Guns_Selection::g_no, 0);
  EXPECT_FALSE(bulletcam::follow::followChk);
  for (std::string_view key :
       {ProgressKeys::CurrentMission, ProgressKeys::Unlocked, ProgressKeys::Tank1,
        ProgressKeys::Tank2, ProgressKeys::Tank3, ProgressKeys::Tank4, ProgressKeys::cashin,
        ProgressKeys::Head, ProgressKeys::Body, ProgressKeys::Enviroment,
        ProgressKeys::InventoryStoredToLoad, ProgressKeys::RateSeen, ProgressKeys::Rated,
        ProgressKeys::ConsentAd}) {
    EXPECT_EQ(test->settings().GetInt(key), 0) << key;
  }
  EXPECT_EQ(test->settings().GetString(ProgressKeys::GameId), "");
}

TEST(GameStateDefaultsTest, ProgressSurvivesARestartOfTheApp) {
  testing_support::TestEngine first;
  first->settings().SetInt(ProgressKeys::cashin, 2250);
  first->settings().SetInt(ProgressKeys::Unlocked, 3);
  platform::EngineSettings settings;
  settings.dataFolder = first.dataFolder();
  platform::Engine second(std::move(settings));
  EXPECT_EQ(second.settings().GetInt(ProgressKeys::cashin), 2250);
  EXPECT_EQ(second.settings().GetInt(ProgressKeys::Unlocked), 3);
  EXPECT_EQ(second.settings().GetInt(ProgressKeys::Rated), 0);
}

}  // namespace
