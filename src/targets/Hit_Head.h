#pragma once

#include "targets/DamageHit.h"
#include "targets/DamageManager.h"

namespace targets {

/// The head of an enemy: three times the bullet's damage, the head's mark.
class Hit_Head : public platform::Cloneable<Hit_Head, DamageHit<DamageManager>> {
 public:
  Hit_Head() {
    Suffix = DamageHandler::kHeadSuffix;
    DamageMult = 3.0f;
  }
};

}  // namespace targets
