#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace bulletcam {

/// A bullet's running probe: while the bullet is followed, a target within
/// reach slows time every physics step; an obstacle ends the follow.
class bulletRayHit1 : public platform::Cloneable<bulletRayHit1> {
 public:
  static constexpr float kLength = 40.0f;
  static constexpr float kSlowMotion = 0.01f;

  /// The one that set it last, before its first frame.
  static inline platform::Ref<bulletRayHit1> instance;

  /// The ray has seen a target.
  bool runningDetect = false;

  void RunningDetected();

 private:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace bulletcam
