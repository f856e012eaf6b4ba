#pragma once

#include "core/TimeManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace bulletcam {

class AS_ActionPreset;

/// The scene's one bullet detector: the probes and the rifle ask slow motion
/// of it, and it starts the camera preset of the bullet camera.
class bulletDetector : public platform::Cloneable<bulletDetector> {
 public:
  /// How slowly the slow motion asked for by the probes recovers.
  static constexpr float kProbeRecovery = 400.0f;

  static inline platform::Ref<bulletDetector> instance;

  // Scene-set fields, in declaration order
  platform::Ref<AS_ActionPreset> ActionPresets;
  platform::Ref<core::TimeManager> time;
  bool Detected = false;
  bool folowChkSecond = false;

  /// Slow motion from the live detector; false when there is no detector or
  /// it has no time manager, and the caller then skips the rest of its step.
  static bool RequestSlowMotion(float timeValue, float duration);

  /// Has the preset look up the action camera and this detector.
  void Inetialize();
  /// Slow motion through the time manager: the scale at once, and how fast it recovers.
  void slowMotionNow(float timeValue, float duration);
  /// Normal time, recovering quickly.
  void TimeReset();
  /// The follow mode becomes `folowChkSecond`.
  void chkFunction();

  const platform::ComponentOperations& Operations() const override;

 private:
  void Start() override;
};

}  // namespace bulletcam
