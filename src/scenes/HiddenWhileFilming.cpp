#include "scenes/HiddenWhileFilming.h"

#include "bulletcam/AS_ActionCamera.h"
#include "weapon/Gun.h"

namespace scenes {

bool HiddenWhileFilming::Filming() {
  const weapon::Gun* gun = weapon::Gun::instance.Get();
  const bulletcam::AS_ActionCamera* camera = bulletcam::AS_ActionCamera::instance.Get();
  return (gun && gun->bullet) || (camera && camera->InAction);
}

void HiddenWhileFilming::LateUpdate() {
  const bool filming = Filming();
  if (filming != hidden_) Show(!filming);
}

// Whatever ends it, the interface must not stay hidden.
void HiddenWhileFilming::OnDisable() {
  if (hidden_) Show(true);
}

void HiddenWhileFilming::Show(bool shown) {
  hidden_ = !shown;
  for (const auto& canvas : canvases) {
    if (platform::Canvas* live = canvas.Get()) live->SetEnabled(shown);
  }
}

}  // namespace scenes
