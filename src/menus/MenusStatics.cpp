#include "menus/MenusStatics.h"

#include "menus/Sniper_MainMenu.h"

namespace menus {

void ResetStatics() {
  Sniper_MainMenu::instance = nullptr;
}

}  // namespace menus
