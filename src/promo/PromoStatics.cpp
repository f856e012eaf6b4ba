#include "promo/PromoStatics.h"

#include "promo/BackToMainMenuAd.h"
#include "promo/BrevoltAds.h"

namespace promo {

void ResetStatics() {
  BrevoltAds::registered = nullptr;
  BackToMainMenuAd::isBack = false;
}

}  // namespace promo
