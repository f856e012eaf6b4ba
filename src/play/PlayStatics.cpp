#include "play/PlayStatics.h"

#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"

namespace play {

void ResetStatics() {
  Ui_Manager::instance = nullptr;
  Ui_Dialogs::instance = nullptr;
  Ui_Dialogs::rateUsFlag = false;
  Ui_Dialogs::isGameOver = false;
  Ui_Dialogs::ads = false;
  Ui_Dialogs::kill = 0;
}

}  // namespace play
