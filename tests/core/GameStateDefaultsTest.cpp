#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "armoury/Guns_Selection.h"
#include "bulletcam/follow.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "levels/Game_OBjectives_Handler.h"
#include "levels/LevelManger.h"
#include "levels/Levels_Controller.h"
#include "platform/engine/Engine.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"

namespace {

using core::ProgressKeys;

// Runs in a new process, where nothing has set or reset a static yet.
[[noreturn]] void ExitWithTheStartOfAppValues() {
  const bool flags = !bulletcam::follow::followChk && !weapon::Gun::camDetachChk &&
                     !play::Ui_Dialogs::rateUsFlag && !play::Ui_Dialogs::isGameOver;
  const bool selections =
      core::GlobalScripts::CurrLevelIndex == 0 && armoury::Guns_Selection::g_no == 0;
  const bool singletons = !play::Ui_Manager::instance && !play::Ui_Dialogs::instance &&
                          !levels::Levels_Controller::instance &&
                          !levels::Game_OBjectives_Handler::instance &&
                          !levels::LevelManger::Inatance && !weapon::Gun::instance;
  if (!flags) std::cerr << "a flag is set\n";
  if (!selections) std::cerr << "a level or gun is chosen\n";
  if (!singletons) std::cerr << "a singleton is set\n";
  std::exit(flags && selections && singletons ? 0 : 1);
}

TEST(GameStateDefaultsDeathTest, TheAppStartsWithNoLevelGunFlagOrSingletonSet) {
  // Under emulation the binary cannot start itself again; ctest runs each test in a
  // process of its own, so a fork of this one is as fresh.
  const bool emulated = !std::string_view(SNIPER_EMULATOR).empty();
  GTEST_FLAG_SET(death_test_style, emulated ? "fast" : "threadsafe");
  EXPECT_EXIT(ExitWithTheStartOfAppValues(), testing::ExitedWithCode(0), "");
}

TEST(GameStateDefaultsTest, AFreshInstallReadsEveryKeyAsItsDefault) {
  testing_support::TestEngine test;
  for (std::string_view key : {ProgressKeys::CurrentMission, ProgressKeys::Unlocked,
                               ProgressKeys::Tank1,          ProgressKeys::Tank2,
                               ProgressKeys::Tank3,          ProgressKeys::Tank4,
                               ProgressKeys::cashin,         ProgressKeys::Head,
                               ProgressKeys::Body,           ProgressKeys::Gun1,
                               ProgressKeys::Gun2,           ProgressKeys::Gun3,
                               ProgressKeys::Gun4,           ProgressKeys::Gun5,
                               ProgressKeys::Gun6,           ProgressKeys::Gun7,
                               ProgressKeys::Gun8,           ProgressKeys::Gun9,
                               ProgressKeys::Enviroment,     ProgressKeys::InventoryStoredToLoad,
                               ProgressKeys::RateSeen,       ProgressKeys::Rated,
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
