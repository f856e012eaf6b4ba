/*
 * At start, binds the button to the facade's RateUs call and keeps it.
 */
#include "menus/RateUS.h"

#include "menus/FacadeButton.h"

namespace menus {

void RateUS::Start() {
  RateUSButton = FacadeButton::Bind(*this, "RateUS", &promo::BrevoltAds::RateUs);
}

}  // namespace menus
