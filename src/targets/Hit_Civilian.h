#pragma once

#include "bulletcam/AS_Bullet.h"
#include "platform/physics/RaycastHit.h"
#include "targets/DamageHit.h"
#include "targets/DamageManagerCivilian.h"

namespace targets {

/// A part of a civilian: the bullet's damage to a handler that fails the level.
class Hit_Civilian : public platform::Cloneable<Hit_Civilian, DamageHit<DamageManagerCivilian>> {
 public:
  void OnHit(const platform::RaycastHit& hit, bulletcam::AS_Bullet& bullet) override;
};

}  // namespace targets
