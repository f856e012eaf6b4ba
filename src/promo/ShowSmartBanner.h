#pragma once

#include "platform/scene/Component.h"

namespace promo {

/// A banner each time its object shows.
class ShowSmartBanner : public platform::Cloneable<ShowSmartBanner> {
 public:
  // Scene-set fields
  int placementIndex = 0;

 private:
  void OnEnable() override;
};

}  // namespace promo
