#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace menus {

/// A rate button that hands its tap to the advertising facade.
class RateUS : public platform::Cloneable<RateUS> {
 public:
  /// The button on the same object, taken before the first frame.
  platform::Ref<platform::Button> RateUSButton;

 private:
  void Start() override;
};

}  // namespace menus
