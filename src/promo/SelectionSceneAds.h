#pragma once

#include "platform/scene/Component.h"

namespace promo {

/// A selection screen's full-screen advert, then its banner, each time it shows.
class SelectionSceneAds : public platform::Cloneable<SelectionSceneAds> {
 public:
  // Scene-set fields
  int placementIndex = 0;

 private:
  void OnEnable() override;
};

}  // namespace promo
