#pragma once

#include "platform/scene/Component.h"

namespace core {

/// The scene's slow-motion controller: requests set the time scale and the
/// physics step together; each frame the scale creeps back up, never above 0.4.
class TimeManager : public platform::Cloneable<TimeManager> {
 public:
  /// The recovery must run before the rifle's per-frame update, which lifts
  /// the scale back to 1 once no bullet is left; every rifle-side component
  /// runs at the default order 0.
  static constexpr int kExecutionOrder = -100;
  static constexpr float kRecoveryCeiling = 0.4f;
  static constexpr float kRecoveryFloor = 0.000001f;
  static constexpr float kNormalFixedStep = 0.02f;

  // Scene-set and written by requests
  float slowDownFactor = 1.0f;
  float slowDownLength = 2.0f;

  int ExecutionOrder() const override { return kExecutionOrder; }
  /// Sets the time scale to `timeValue` and the physics step to it x 0.02;
  /// `duration` sets how fast the scale recovers.
  void DoSlowotion(float timeValue, float duration);

 private:
  void Update() override;
};

}  // namespace core
