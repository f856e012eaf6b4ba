#include "levels/LevelsStatics.h"

#include "levels/Game_OBjectives_Handler.h"
#include "levels/LevelManger.h"
#include "levels/Levels_Controller.h"

namespace levels {

void ResetStatics() {
  Game_OBjectives_Handler::instance = nullptr;
  Levels_Controller::instance = nullptr;
  LevelManger::Inatance = nullptr;
}

}  // namespace levels
