#pragma once

#include <string_view>

#include "platform/physics/Collider.h"
#include "targets/BagPickUpZone.h"

namespace targets {

/// A bag pick-up that knows the fleeing target by its object's name,
/// whatever its tag; vehicles pass it by.
class CarHit1 : public platform::Cloneable<CarHit1, BagPickUpZone> {
 public:
  static constexpr std::string_view kTargetName = "Real Target";

 private:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace targets
