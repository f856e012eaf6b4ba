#include "weapon/WeaponStatics.h"

#include "weapon/Gun.h"

namespace weapon {

void ResetStatics() {
  Gun::instance = nullptr;
  Gun::camDetachChk = false;
}

}  // namespace weapon
