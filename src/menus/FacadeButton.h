#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "promo/BrevoltAds.h"

namespace menus {

/// A button on the owner's object whose tap goes to the advertising facade.
class FacadeButton {
 public:
  using Request = void (promo::BrevoltAds::*)();

  /// The owner's button with a listener that finds the facade at tap time and calls the
  /// request on it, or logs under `owner` and does nothing without one; null, logged,
  /// when the object has no button.
  static platform::Button* Bind(platform::Component& component, std::string_view owner,
                                Request request);
};

}  // namespace menus
