#include "promo/BrevoltAds.h"

#include "platform/base/Log.h"
#include "platform/device/AdMediation.h"
#include "platform/device/UrlOpener.h"

namespace promo {

using platform::AdMediation;
using platform::Log;

BrevoltAds* BrevoltAds::Instance(const platform::World& world) {
  if (BrevoltAds* facade = registered.Get()) return facade;
  return world.FindObjectOfType<BrevoltAds>();
}

BrevoltAds* BrevoltAds::Find(const platform::World& world, std::string_view requester) {
  BrevoltAds* facade = Instance(world);
  if (!facade) Log::Write(std::string(requester) + ": no advertising facade in the scene, skipped");
  return facade;
}

void BrevoltAds::Awake() {
  if (registered && registered.Get() != this) {
    Log::Write("BrevoltAds: a facade is already registered; this one goes");
    world().RemoveAtEndOfFrame(gameObject());
    return;
  }
  registered = this;
}

void BrevoltAds::Start() {
  // A duplicate waits for its removal without touching the service.
  if (registered.Get() != this) return;
  Service<AdMediation>().Initialize(userConsent);
  HideBanner();
}

void BrevoltAds::OnDestroy() {
  if (registered.Get() == this) registered = nullptr;
}

void BrevoltAds::RateUs() {
  Log::Write("RateUs");
  Open("RateUs", Service<AdMediation>().RateUsUrl());
}

void BrevoltAds::MoreApps() {
  Log::Write("MoreApps");
  Open("MoreApps", Service<AdMediation>().MoreAppsUrl());
}

void BrevoltAds::Open(std::string_view request, const std::string& url) {
  std::string reason;
  if (!platform::UrlOpener::IsAllowed(url, &reason)) {
    Log::Write(std::string(request) + ": the mediation service's address is not opened: " + reason);
    return;
  }
  Service<platform::UrlOpener>().Open(url);
}

bool BrevoltAds::ShowSmartBanner(int placement) {
  AdMediation& mediation = Service<AdMediation>();
  mediation.HideBanner();
  return mediation.ShowBanner(placement);
}

void BrevoltAds::HideBanner() {
  Service<AdMediation>().HideBanner();
}

void BrevoltAds::ShowInterstitial(int placement) {
  Service<AdMediation>().ShowInterstitial(placement);
}

// Icons and native adverts sit on a scene object; the service only learns the placement.
void BrevoltAds::ShowAdIcon(const platform::GameObject& anchor, int placement) {
  Log::Write("BrevoltAds: ad icon on " + anchor.name());
  Service<AdMediation>().ShowAdIcon(placement);
}

void BrevoltAds::HideAdIcon(const platform::GameObject& anchor, int placement) {
  Log::Write("BrevoltAds: ad icon off " + anchor.name());
  Service<AdMediation>().HideAdIcon(placement);
}

void BrevoltAds::ShowNativeAd(const platform::GameObject& anchor, int placement) {
  Log::Write("BrevoltAds: native advert on " + anchor.name());
  Service<AdMediation>().ShowNativeAd(placement);
}

void BrevoltAds::HideNativeAd(const platform::GameObject& anchor, int placement) {
  Log::Write("BrevoltAds: native advert off " + anchor.name());
  Service<AdMediation>().HideNativeAd(placement);
}

void BrevoltAds::ShowRewardedVideo(int placement) {
  Service<AdMediation>().ShowRewardedVideo(placement);
}

void BrevoltAds::LoadRewardedVideo(int placement) {
  Service<AdMediation>().LoadRewardedVideo(placement);
}

bool BrevoltAds::IsRewardedVideoAvailable(int placement) {
  return Service<AdMediation>().IsRewardedVideoAvailable(placement);
}

}  // namespace promo
