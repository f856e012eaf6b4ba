#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace promo {

/// An ad icon on its object, refreshed by hiding it every kPeriodSeconds and showing it
/// again kHiddenSeconds later, for as long as the component is enabled.
class BrevoltIconAd : public platform::Cloneable<BrevoltIconAd> {
 public:
  static constexpr float kPeriodSeconds = 8.0f;
  static constexpr float kHiddenSeconds = 0.5f;

  // Scene-set fields
  int placementIndex = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;

  platform::Routine Refresh();

  platform::RoutineId refresh_ = 0;
};

}  // namespace promo
