#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace scenes {

/// Keeps the level's controls off while a result panel shows: a won level opens its panel
/// without switching them off, and a tap on the panel's buttons must not reach the rifle.
class ControlsBehindPanels : public platform::Cloneable<ControlsBehindPanels> {
 public:
  platform::Ref<platform::GameObject> controls;
  std::vector<platform::Ref<platform::GameObject>> panels;

 private:
  void LateUpdate() override;
};

}  // namespace scenes
