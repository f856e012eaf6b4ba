#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace levels {

/// The candidate player spawn points of one stage.
struct PositionPlayers {
  std::vector<platform::Ref<platform::GameObject>> Positions;
};

}  // namespace levels
