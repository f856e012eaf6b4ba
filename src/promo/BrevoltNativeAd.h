#pragma once

#include "platform/scene/Component.h"

namespace promo {

/// A native advert on its object while it shows.
class BrevoltNativeAd : public platform::Cloneable<BrevoltNativeAd> {
 public:
  // Scene-set fields
  int placementIndex = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace promo
