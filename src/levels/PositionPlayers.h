#pragma once

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace levels {

/// The candidate player spawn points of one stage.
struct PositionPlayers {
  std::vector<platform::Ref<platform::GameObject>> Positions;
};

}  // namespace levels
