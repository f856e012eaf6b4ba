#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace levels {

/// A scene object that belongs to one objective.
struct AssociatedObject {
  /// Deactivate the object when its objective is left behind.
  bool DisableOnNext = false;
  platform::Ref<platform::GameObject> AObject;
};

}  // namespace levels
