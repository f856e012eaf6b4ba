#pragma once

#include <string>
#include <vector>

#include "platform/base/Vector3.h"

namespace scenes {

/// One level of the gameplay scene as content gives it: where the player
/// starts and the names of the enemies switched on when play starts.
struct LevelPlace {
  platform::Vector3 spawnPosition;
  platform::Vector3 spawnEulerAngles;
  std::vector<std::string> enemies;
};

}  // namespace scenes
