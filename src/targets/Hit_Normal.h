#pragma once

#include "bulletcam/AS_Bullet.h"
#include "bulletcam/AS_BulletHiter.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/UiEvent.h"

namespace targets {

/// A target without health: a hit plays its sound and leaves its mark only.
class Hit_Normal : public platform::Cloneable<Hit_Normal, bulletcam::AS_BulletHiter> {
 public:
  /// Runs on every hit.
  platform::UiEvent<> onHit;

  void OnHit(const platform::RaycastHit& hit, bulletcam::AS_Bullet& bullet) override;
};

}  // namespace targets
