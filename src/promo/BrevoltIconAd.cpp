#include "promo/BrevoltIconAd.h"

#include "promo/BrevoltAds.h"

namespace promo {

void BrevoltIconAd::OnEnable() {
  BrevoltAds* ads = BrevoltAds::Find(world(), "BrevoltIconAd");
  if (!ads) return;
  ads->ShowAdIcon(gameObject(), placementIndex);
  refresh_ = StartRoutine(Refresh());
}

// Routines stop with their object only: a disabled component stops its own.
void BrevoltIconAd::OnDisable() {
  StopRoutine(refresh_);
  refresh_ = 0;
  if (BrevoltAds* ads = BrevoltAds::Find(world(), "BrevoltIconAd"))
    ads->HideAdIcon(gameObject(), placementIndex);
}

// The facade is looked up at each step: it may have gone with its scene.
platform::Routine BrevoltIconAd::Refresh() {
  co_await platform::WaitSeconds(kPeriodSeconds);
  for (;;) {
    if (BrevoltAds* ads = BrevoltAds::Find(world(), "BrevoltIconAd"))
      ads->HideAdIcon(gameObject(), placementIndex);
    co_await platform::WaitSeconds(kHiddenSeconds);
    if (BrevoltAds* ads = BrevoltAds::Find(world(), "BrevoltIconAd"))
      ads->ShowAdIcon(gameObject(), placementIndex);
    co_await platform::WaitSeconds(kPeriodSeconds - kHiddenSeconds);
  }
}

}  // namespace promo
