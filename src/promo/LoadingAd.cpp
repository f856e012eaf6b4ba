/*
 * Shows the smart banner while enabled and hides it when disabled; without a BrevoltAds both do
 * nothing.
 */
#include "promo/LoadingAd.h"

#include "promo/BrevoltAds.h"

namespace promo {

void LoadingAd::OnEnable() {
  if (BrevoltAds* ads = BrevoltAds::Find(world(), "LoadingAd"))
    ads->ShowSmartBanner(placementIndex);
}

void LoadingAd::OnDisable() {
  if (BrevoltAds* ads = BrevoltAds::Find(world(), "LoadingAd")) ads->HideBanner();
}

}  // namespace promo
