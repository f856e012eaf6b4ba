#include "scenes/GameStatics.h"

#include "armoury/ArmouryStatics.h"
#include "bulletcam/BulletcamStatics.h"
#include "core/CoreStatics.h"
#include "levels/LevelsStatics.h"
#include "menus/MenusStatics.h"
#include "play/PlayStatics.h"
#include "promo/PromoStatics.h"
#include "targets/TargetsStatics.h"
#include "weapon/WeaponStatics.h"

namespace scenes {

void ResetGameStatics() {
  core::ResetStatics();
  bulletcam::ResetStatics();
  armoury::ResetStatics();
  levels::ResetStatics();
  play::ResetStatics();
  menus::ResetStatics();
  promo::ResetStatics();
  weapon::ResetStatics();
  targets::ResetStatics();
}

}  // namespace scenes
