#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace targets {

/// A placeholder the level scenes carry; it does nothing.
class PlayerController : public platform::Cloneable<PlayerController> {
 public:
  /// Set by the scene, read by nothing.
  platform::Ref<platform::GameObject> checkedPlayer;
};

}  // namespace targets
