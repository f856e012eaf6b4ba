#pragma once

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace levels {

/// The target points of one stage.
struct AllAnimalsPosition {
  std::vector<platform::Ref<platform::GameObject>> AnimalPosition;
};

}  // namespace levels
