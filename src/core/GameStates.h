#pragma once

#include <cstdint>

namespace core {

/// The state of a running level, held by the level flow controller.
enum class GameStates : std::int32_t {
  None = 0,    // the scene is up, play has not started
  Start = 1,   // the player is playing
  Paused = 2,  // paused, or ended in success or failure
};

}  // namespace core
