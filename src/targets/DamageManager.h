#pragma once

#include <cstdint>

#include "platform/base/Vector3.h"
#include "targets/DamageHandler.h"

namespace targets {

/// The damage handler of an enemy: every hit that finds it alive counts a kill
/// for the objectives and the hand-over and ends the bullet's slow motion; the
/// first enemy death after the handlers started slows time to 0.3.
class DamageManager : public platform::Cloneable<DamageManager, DamageHandler> {
 public:
  static constexpr float kFirstDeathTimeScale = 0.3f;
  static constexpr float kDeadBodyLife = 3.0f;

  /// An enemy death has slowed time since the last enemy handler started.
  static inline bool isDead = false;

  using DamageHandler::ApplyDamage;
  void ApplyDamage(std::int32_t damage, platform::Vector3 velosity, float distance,
                   std::int32_t suffix) override;
  void Dead(std::int32_t suffix) override;

 protected:
  float BodyLife() const override { return kDeadBodyLife; }

 private:
  void Start() override;
  /// The objectives and the hand-over hear of the hit; the zoom and time go back.
  void ReportHit();
};

}  // namespace targets
