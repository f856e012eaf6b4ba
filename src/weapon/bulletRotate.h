#pragma once

#include "platform/scene/Component.h"

namespace weapon {

/// Spins a bullet model about its own forward axis while it flies; it stands
/// still with the game at time scale 0.
class bulletRotate : public platform::Cloneable<bulletRotate> {
 public:
  /// Degrees per second of game time.
  static constexpr float kSpin = 1000.0f;

 private:
  void Update() override;
};

}  // namespace weapon
