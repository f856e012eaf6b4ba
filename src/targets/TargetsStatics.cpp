#include "targets/TargetsStatics.h"

#include "targets/DamageManager.h"
#include "targets/EnemyKilledForEveryPerson.h"
#include "targets/RunningTargetCharacter.h"

namespace targets {

void ResetStatics() {
  DamageManager::isDead = false;
  EnemyKilledForEveryPerson::instance = nullptr;
  RunningTargetCharacter::instance = nullptr;
}

}  // namespace targets
