#include "promo/PromoStatics.h"

#include "promo/BackToMainMenuAd.h"
#include "promo/BrevoltAds.h"
#include "promo/QuillmarAds.h"

namespace promo {

void ResetStatics() {
  BrevoltAds::registered = nullptr;
  BackToMainMenuAd::isBack = false;
  QuillmarAds::arlist.clear();
}

}  // namespace promo
