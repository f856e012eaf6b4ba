#include "support/GameStatics.h"

#include "armoury/Guns_Selection.h"
#include "bulletcam/follow.h"
#include "core/GlobalScripts.h"
#include "levels/Game_OBjectives_Handler.h"
#include "levels/LevelManger.h"
#include "levels/Levels_Controller.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"
#include "weapon/Gun.h"

namespace testing_support {

void ResetGameStatics() {
  core::GlobalScripts::CurrLevelIndex = 0;
  bulletcam::follow::followChk = false;
  armoury::Guns_Selection::g_no = 0;
  levels::Game_OBjectives_Handler::instance = nullptr;
  levels::Levels_Controller::instance = nullptr;
  levels::LevelManger::Inatance = nullptr;
  play::Ui_Manager::instance = nullptr;
  play::Ui_Dialogs::instance = nullptr;
  play::Ui_Dialogs::rateUsFlag = false;
  play::Ui_Dialogs::isGameOver = false;
  play::Ui_Dialogs::ads = false;
  play::Ui_Dialogs::kill = 0;
  weapon::Gun::instance = nullptr;
  weapon::Gun::camDetachChk = false;
}

}  // namespace testing_support
