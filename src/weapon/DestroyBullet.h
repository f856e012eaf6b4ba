#pragma once

#include "platform/scene/Component.h"

namespace weapon {

/// Removes its object a fixed time of game time after its first frame.
class DestroyBullet : public platform::Cloneable<DestroyBullet> {
 public:
  static constexpr float kLifetime = 7.0f;

 private:
  void Start() override;
};

}  // namespace weapon
