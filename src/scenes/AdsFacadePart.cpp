#include "scenes/AdsFacadePart.h"

#include "promo/StandInAdView.h"

namespace scenes {

promo::BrevoltAds& BuildAdsFacadePart(platform::Scene& scene, bool userConsent) {
  platform::GameObject& object = scene.CreateObject("BrevoltAds");
  object.AddComponent<promo::StandInAdView>();
  auto& ads = object.AddComponent<promo::BrevoltAds>();
  ads.userConsent = userConsent;
  return ads;
}

}  // namespace scenes
