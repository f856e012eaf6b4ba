#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/AdMediation.h"
#include "platform/device/AdMediationSettings.h"
#include "platform/device/SettingsStore.h"

namespace platform {

/// Our mediation service until a real library comes: it logs every request and keeps
/// what a screen would show (a banner strip, a full-screen card), for a view to draw.
/// Privacy: adverts are personalised only while the player's stored answer is an
/// agreement, read at each request, so a withdrawal applies at once; the app's switch
/// can only narrow that.
class StandInAdMediation : public AdMediation {
 public:
  StandInAdMediation(const SettingsStore& store, AdMediationSettings settings)
      : store_(store), settings_(std::move(settings)) {}

  void SetSettings(AdMediationSettings settings) { settings_ = std::move(settings); }
  const AdMediationSettings& settings() const { return settings_; }

  void Initialize(bool userConsent) override;
  bool ShowBanner(int placement) override;
  void HideBanner() override;
  void ShowInterstitial(int placement) override;
  void ShowAdIcon(int placement) override;
  void HideAdIcon(int placement) override;
  void ShowNativeAd(int placement) override;
  void HideNativeAd(int placement) override;
  void ShowRewardedVideo(int placement) override;
  void LoadRewardedVideo(int placement) override;
  bool IsRewardedVideoAvailable(int placement) const override;
  std::string RateUsUrl() const override { return settings_.rateUsUrl; }
  std::string MoreAppsUrl() const override { return settings_.moreAppsUrl; }

  /// Whether adverts may be personalised now.
  bool consented() const;

  // What a screen shows
  /// The placement of the banner on screen.
  std::optional<int> banner() const { return banner_; }
  /// The placement of the open full-screen advert.
  std::optional<int> interstitial() const { return interstitial_; }
  /// Counts the open full-screen advert's time down; it closes when the time is up.
  void Advance(double realSeconds);
  void CloseInterstitial();

 private:
  void LogRequest(std::string_view request, int placement) const;

  const SettingsStore& store_;
  AdMediationSettings settings_;
  bool userConsent_ = true;
  std::optional<int> banner_;
  std::optional<int> interstitial_;
  double interstitialLeft_ = 0;
};

}  // namespace platform
