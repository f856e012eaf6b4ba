#pragma once

#include "platform/scene/Component.h"

namespace promo {

/// No banner over the privacy text; the banner comes back when it closes.
class PrivacyPolicyAd : public platform::Cloneable<PrivacyPolicyAd> {
 public:
  // Scene-set fields
  int placementIndex = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace promo
