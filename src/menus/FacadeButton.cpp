#include "menus/FacadeButton.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace menus {

platform::Button* FacadeButton::Bind(platform::Component& component, std::string_view owner,
                                     Request request) {
  auto* button = component.gameObject().GetComponent<platform::Button>();
  if (!button) {
    platform::Log::Write(std::string(owner) + ": no button on " + component.gameObject().name());
    return nullptr;
  }
  // The facade of the moment: one bound at start would be gone after a scene change.
  button->onClick.AddListener([listener = platform::Ref<platform::Component>(component),
                               name = std::string(owner), request] {
    if (!listener) return;
    if (promo::BrevoltAds* ads = promo::BrevoltAds::Find(listener->world(), name))
      (ads->*request)();
  });
  return button;
}

}  // namespace menus
