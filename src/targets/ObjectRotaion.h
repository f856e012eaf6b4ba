#pragma once

#include "platform/scene/Component.h"

namespace targets {

/// Spins its object about its own vertical axis at a rate of scaled game time.
class ObjectRotaion : public platform::Cloneable<ObjectRotaion> {
 public:
  static constexpr float kDegreesPerSecond = 50.0f;

 private:
  void Update() override;
};

}  // namespace targets
