#pragma once

#include "platform/scene/Component.h"

namespace promo {

/// A panel that brings a banner and a full-screen advert, and leaves the banner when it closes.
class PanelAds : public platform::Cloneable<PanelAds> {
 public:
  // Scene-set fields
  int SmartBannerIndex = 0;
  int PanelAdsIndex = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace promo
