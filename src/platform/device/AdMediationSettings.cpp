#include "platform/device/AdMediationSettings.h"

namespace platform {

AdMediationSettings AdMediationSettings::ForApp(const AppIdentity& app) {
  AdMediationSettings settings;
  settings.rateUsUrl = "market://details?id=" + app.packageId();
  settings.moreAppsUrl = "market://search?q=pub:Field+Studio";
  return settings;
}

}  // namespace platform
