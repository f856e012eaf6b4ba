#pragma once

#include "platform/physics/Collider.h"
#include "targets/BagPickUpZone.h"

namespace targets {

/// A stop on a chase route: a vehicle (tag "Car") halts briefly, the
/// fleeing main target (tag "MainTarget") halts for its bag.
class CarHit : public platform::Cloneable<CarHit, BagPickUpZone> {
 private:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace targets
