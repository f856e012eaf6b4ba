/*
 * Requests the smart banner, then an interstitial, on enable; disabling requests the banner again.
 * Without a BrevoltAds, nothing happens.
 */
#include "promo/PanelAds.h"

#include "promo/BrevoltAds.h"

namespace promo {

void PanelAds::OnEnable() {
  BrevoltAds* ads = BrevoltAds::Find(world(), "PanelAds");
  if (!ads) return;
  ads->ShowSmartBanner(SmartBannerIndex);
  ads->ShowInterstitial(PanelAdsIndex);
}

void PanelAds::OnDisable() {
  if (BrevoltAds* ads = BrevoltAds::Find(world(), "PanelAds"))
    ads->ShowSmartBanner(SmartBannerIndex);
}

}  // namespace promo
