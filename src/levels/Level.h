#pragma once

#include <string>
#include <vector>

#include "levels/Objective.h"

namespace levels {

/// The objectives of one level, in the order they are to be met.
struct Level {
  std::string Name;  // for the scene author only
  std::vector<Objective> All;
};

}  // namespace levels
