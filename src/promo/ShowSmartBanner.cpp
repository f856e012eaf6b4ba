/*
 * Requests the banner on each enabling, or nothing when no BrevoltAds is found.
 */
#include "promo/ShowSmartBanner.h"

#include "promo/BrevoltAds.h"

namespace promo {

void ShowSmartBanner::OnEnable() {
  if (BrevoltAds* ads = BrevoltAds::Find(world(), "ShowSmartBanner"))
    ads->ShowSmartBanner(placementIndex);
}

}  // namespace promo
