#pragma once

#include "platform/scene/Component.h"

namespace promo {

/// A banner while its object shows (a loading panel); removal hides it too, as it disables first.
class LoadingAd : public platform::Cloneable<LoadingAd> {
 public:
  // Scene-set fields
  int placementIndex = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace promo
