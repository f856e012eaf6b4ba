#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace menus {

/// A more-games button that hands its tap to the advertising facade.
class MoreGames : public platform::Cloneable<MoreGames> {
 public:
  /// The button on the same object, taken before the first frame.
  platform::Ref<platform::Button> MoreAppsButton;

 private:
  void Start() override;
};

}  // namespace menus
