/*
 * At start, binds the button to the facade's MoreApps call and keeps it.
 */
#include "menus/MoreGames.h"

#include "menus/FacadeButton.h"

namespace menus {

void MoreGames::Start() {
  MoreAppsButton = FacadeButton::Bind(*this, "MoreGames", &promo::BrevoltAds::MoreApps);
}

}  // namespace menus
