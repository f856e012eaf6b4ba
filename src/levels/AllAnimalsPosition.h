#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace levels {

/// The target points of one stage.
struct AllAnimalsPosition {
  std::vector<platform::Ref<platform::GameObject>> AnimalPosition;
};

}  // namespace levels
