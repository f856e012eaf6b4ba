#pragma once

#include "targets/DamageHit.h"
#include "targets/DamageManager.h"

namespace targets {

/// The body of an enemy: the bullet's damage, the body's mark 0.
class Hit_Body : public platform::Cloneable<Hit_Body, DamageHit<DamageManager>> {};

}  // namespace targets
