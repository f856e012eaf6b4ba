#include "promo/BackToMainMenuAd.h"

#include "promo/BrevoltAds.h"

namespace promo {

void BackToMainMenuAd::OnEnable() {
  BrevoltAds* ads = BrevoltAds::Find(world(), "BackToMainMenuAd");
  if (!ads) return;
  if (isBack) {
    ads->ShowInterstitial(placementIndex);
  } else {
    ads->ShowSmartBanner(placementIndex);
    isBack = true;
  }
}

}  // namespace promo
