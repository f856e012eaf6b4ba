#pragma once

#include "platform/scene/Component.h"

namespace targets {

/// Spins its object about its own vertical axis by a fixed step each frame,
/// so that it turns faster at higher frame rates and even while time stands still.
class Rotate : public platform::Cloneable<Rotate> {
 public:
  static constexpr float kDegreesPerFrame = -0.8f;

 private:
  void Update() override;
};

}  // namespace targets
