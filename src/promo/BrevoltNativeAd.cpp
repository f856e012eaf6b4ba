#include "promo/BrevoltNativeAd.h"

#include "promo/BrevoltAds.h"

namespace promo {

void BrevoltNativeAd::OnEnable() {
  if (BrevoltAds* ads = BrevoltAds::Find(world(), "BrevoltNativeAd"))
    ads->ShowNativeAd(gameObject(), placementIndex);
}

void BrevoltNativeAd::OnDisable() {
  if (BrevoltAds* ads = BrevoltAds::Find(world(), "BrevoltNativeAd"))
    ads->HideNativeAd(gameObject(), placementIndex);
}

}  // namespace promo
