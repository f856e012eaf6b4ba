#pragma once

#include "bulletcam/AS_ActionPreset.h"
#include "platform/base/Vector3.h"

namespace bulletcam {

/// The game's bullet-follow mode, shared by the rifle, the aim detector, the
/// bullet's probes and this preset: as the action camera's preset, a bullet
/// that sees a target switches the mode back on.
class follow : public platform::Cloneable<follow, AS_ActionPreset> {
 public:
  /// The bullet camera follows this shot.
  static inline bool followChk = false;

  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point) override;
  void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver,
                      platform::Vector3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point) override;
};

}  // namespace bulletcam
