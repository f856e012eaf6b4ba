#pragma once

#include <string>

namespace platform {

/// The advertising mediation service: adverts by placement index, and the addresses of
/// the rating page and of the publisher's other apps. Placement indices are the scene's
/// and pass through unchanged. A real mediation library plugs in behind this.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  /// The app's own consent switch; the stored answer of the player still decides.
  virtual void Initialize(bool userConsent) = 0;

  // Adverts
  /// False when the request is refused (it is logged).
  virtual bool ShowBanner(int placement) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowInterstitial(int placement) = 0;
  virtual void ShowAdIcon(int placement) = 0;
  virtual void HideAdIcon(int placement) = 0;
  virtual void ShowNativeAd(int placement) = 0;
  virtual void HideNativeAd(int placement) = 0;
  virtual void ShowRewardedVideo(int placement) = 0;
  virtual void LoadRewardedVideo(int placement) = 0;
  virtual bool IsRewardedVideoAvailable(int placement) const = 0;

  // Addresses, to open with the URL opener
  virtual std::string RateUsUrl() const = 0;
  virtual std::string MoreAppsUrl() const = 0;
};

}  // namespace platform
