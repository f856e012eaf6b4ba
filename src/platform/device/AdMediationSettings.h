#pragma once

#include <string>

#include "platform/device/AppIdentity.h"

namespace platform {

/// What the build sets on the stand-in mediation service.
struct AdMediationSettings {
  std::string rateUsUrl;
  std::string moreAppsUrl;
  /// The settings-store integer that holds the player's answer; anything but 0 is an agreement.
  std::string consentKey = "ConsentAd";
  /// A full-screen advert closes by itself after this many seconds of real time.
  float interstitialSeconds = 5.0f;

  /// The store's rating page of this app and the publisher's other apps.
  static AdMediationSettings ForApp(const AppIdentity& app);
};

}  // namespace platform
