/*
 * Drops the menu reference and the cached privacy text, so the next privacy screen reads its file
 * again.
 */
#include "menus/MenusStatics.h"

#include "menus/Privacy_PolicyUIText.h"
#include "menus/Sniper_MainMenu.h"

namespace menus {

void ResetStatics() {
  Sniper_MainMenu::instance = nullptr;
  Privacy_PolicyUIText::readText.reset();
}

}  // namespace menus
