#include "platform/device/StandInAdMediation.h"

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace platform {

void StandInAdMediation::Initialize(bool userConsent) {
  userConsent_ = userConsent;
  Log::Write(fmt::format("AdMediation: initialised, app consent {}, adverts {}personalised",
                         userConsent ? "on" : "off", consented() ? "" : "not "));
}

bool StandInAdMediation::consented() const {
  return userConsent_ && store_.GetInt(settings_.consentKey) != 0;
}

void StandInAdMediation::LogRequest(std::string_view request, int placement) const {
  Log::Write(fmt::format("AdMediation: {} for placement {} ({}personalised)", request, placement,
                         consented() ? "" : "not "));
}

bool StandInAdMediation::ShowBanner(int placement) {
  if (placement < 0) {
    Log::Write(fmt::format("AdMediation: banner refused, placement {} is no placement", placement));
    return false;
  }
  LogRequest("banner", placement);
  banner_ = placement;
  return true;
}

void StandInAdMediation::HideBanner() {
  Log::Write("AdMediation: banner hidden");
  banner_.reset();
}

void StandInAdMediation::ShowInterstitial(int placement) {
  LogRequest("full-screen advert", placement);
  interstitial_ = placement;
  interstitialLeft_ = settings_.interstitialSeconds;
}

void StandInAdMediation::Advance(double realSeconds) {
  if (!interstitial_) return;
  interstitialLeft_ -= realSeconds;
  if (interstitialLeft_ <= 0) CloseInterstitial();
}

void StandInAdMediation::CloseInterstitial() {
  if (!interstitial_) return;
  Log::Write(
      fmt::format("AdMediation: full-screen advert for placement {} closed", *interstitial_));
  interstitial_.reset();
}

// The stand-in has no icon, native or rewarded adverts: the requests are logged only.
void StandInAdMediation::ShowAdIcon(int placement) {
  LogRequest("ad icon", placement);
}

void StandInAdMediation::HideAdIcon(int placement) {
  Log::Write(fmt::format("AdMediation: ad icon hidden for placement {}", placement));
}

void StandInAdMediation::ShowNativeAd(int placement) {
  LogRequest("native advert", placement);
}

void StandInAdMediation::HideNativeAd(int placement) {
  Log::Write(fmt::format("AdMediation: native advert hidden for placement {}", placement));
}

void StandInAdMediation::ShowRewardedVideo(int placement) {
  LogRequest("rewarded video", placement);
}

void StandInAdMediation::LoadRewardedVideo(int placement) {
  LogRequest("rewarded video load", placement);
}

bool StandInAdMediation::IsRewardedVideoAvailable(int /*placement*/) const {
  return false;
}

}  // namespace platform
