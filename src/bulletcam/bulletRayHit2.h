#pragma once

#include "platform/scene/Component.h"

namespace bulletcam {

/// A bullet's hitting probe: while the bullet is followed, the first target
/// just ahead slows time once; an obstacle ends the follow.
class bulletRayHit2 : public platform::Cloneable<bulletRayHit2> {
 public:
  static constexpr float kLength = 10.0f;
  static constexpr float kSlowMotion = 0.05f;

  /// The ray has seen a target; the probe stops looking.
  bool hitTarget = false;

  void HittingDetect();

 private:
  void FixedUpdate() override;
};

}  // namespace bulletcam
