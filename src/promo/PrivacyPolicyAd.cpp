#include "promo/PrivacyPolicyAd.h"

#include "platform/base/Log.h"
#include "promo/BrevoltAds.h"

namespace promo {

void PrivacyPolicyAd::OnEnable() {
  // 0 is the value a scene leaves when nobody set the index.
  if (placementIndex == 0) platform::Log::Write("Add Scene Index in PrivacyPolicyAd");
  if (BrevoltAds* ads = BrevoltAds::Find(world(), "PrivacyPolicyAd")) ads->HideBanner();
}

void PrivacyPolicyAd::OnDisable() {
  if (BrevoltAds* ads = BrevoltAds::Find(world(), "PrivacyPolicyAd"))
    ads->ShowSmartBanner(placementIndex);
}

}  // namespace promo
