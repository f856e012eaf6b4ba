/*
 * Requests the interstitial and then the banner with the same index, or neither when no BrevoltAds
 * is found.
 */
#include "promo/SelectionSceneAds.h"

#include "promo/BrevoltAds.h"

namespace promo {

void SelectionSceneAds::OnEnable() {
  BrevoltAds* ads = BrevoltAds::Find(world(), "SelectionSceneAds");
  if (!ads) return;
  ads->ShowInterstitial(placementIndex);
  ads->ShowSmartBanner(placementIndex);
}

}  // namespace promo
