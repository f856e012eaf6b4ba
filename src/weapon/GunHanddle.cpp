#include "weapon/GunHanddle.h"

#include "core/EntryAt.h"
#include "platform/scene/GameObject.h"

namespace weapon {

void GunHanddle::Shoot() {
  if (CurrentGun) CurrentGun->Shoot();
}

void GunHanddle::Zoom() {
  if (CurrentGun) CurrentGun->Zoom();
}

void GunHanddle::ZoomToggle() {
  if (CurrentGun) CurrentGun->ZoomToggle();
}

void GunHanddle::ZoomAdjust(std::int32_t delta) {
  if (CurrentGun) CurrentGun->ZoomDelta(delta);
}

void GunHanddle::OffsetAdjust(platform::Vector2 delta) {
  if (CurrentGun) CurrentGun->OffsetAdjust(delta.x, delta.y);
}

void GunHanddle::Reload() {
  if (CurrentGun) CurrentGun->Reload();
}

void GunHanddle::HoldBreath(std::int32_t n) {
  if (CurrentGun && CurrentGun->FPSmotor)
    CurrentGun->FPSmotor->breathTarget = static_cast<float>(n);
}

void GunHanddle::SwitchGun(std::int32_t index) {
  if (!FPScamera || !FPScamera->enabled()) return;
  for (const platform::Ref<Gun>& gun : Guns) {
    if (gun) gun->SetActive(false);
  }
  if (const platform::Ref<Gun>* chosen = core::EntryAt(Guns, index, "Guns"); chosen && *chosen) {
    GunIndex = index;
    CurrentGun = *chosen;
    CurrentGun->SetActive(true);
  }
  // A slider position is a zoom step of the rifle in hand.
  if (mainSlider && CurrentGun) {
    mainSlider->SetMaxValue(static_cast<float>(CurrentGun->ZoomFOVLists.size()) - 1.0f);
  }
}

void GunHanddle::SwitchGun() {
  const std::int32_t next = GunIndex + 1;
  SwitchGun(next < static_cast<std::int32_t>(Guns.size()) ? next : 0);
}

void GunHanddle::Start() {
  if (Guns.empty()) {
    for (Gun* gun : gameObject().GetComponentsInChildren<Gun>(true)) Guns.emplace_back(gun);
  }
  for (const platform::Ref<Gun>& gun : Guns) {
    if (!gun || !FPScamera) continue;
    gun->NormalCamera = FPScamera;
    gun->fovTemp = FPScamera->fieldOfView();
  }
  SwitchGun(0);
}

void GunHanddle::Hide(platform::GameObject* /*object*/, bool /*show*/) {
}

}  // namespace weapon
