#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace menus {

/// The privacy panel's two states, open and closed, shown by which of its objects are active.
class privacypolicy : public platform::Cloneable<privacypolicy> {
 public:
  // Scene-set fields
  platform::Ref<platform::GameObject> scrollview;
  platform::Ref<platform::GameObject> crossbt;
  platform::Ref<platform::GameObject> privacyButton;

  void OnPrivacyButtonClicked();
  void OnExitButtonClicked();

 private:
  void ShowText(bool shown);
};

}  // namespace menus
