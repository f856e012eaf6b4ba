#pragma once

#include <cstdint>

#include "platform/base/Vector3.h"
#include "targets/DamageHandler.h"

namespace targets {

/// The damage handler of a civilian: the first hit that finds it alive fails
/// the level. Neither the objectives nor the hand-over hear of it.
class DamageManagerCivilian : public platform::Cloneable<DamageManagerCivilian, DamageHandler> {
 public:
  static constexpr float kDeadBodyLife = 5.0f;
  static constexpr const char* kFailedText = "You Killed Civilian";

  using DamageHandler::ApplyDamage;
  void ApplyDamage(std::int32_t damage, platform::Vector3 velosity, float distance,
                   std::int32_t suffix) override;

 protected:
  float BodyLife() const override { return kDeadBodyLife; }

 private:
  void FailLevel();
};

}  // namespace targets
