#include "scenes/MarksmanRules.h"

#include "platform/render/Camera.h"

namespace scenes {

platform::Vector3 MarksmanRules::AimPoint(const platform::GameObject& figure) {
  const platform::Transform* head = figure.transform().Find("Head");
  return head ? head->position() : figure.transform().position();
}

bool MarksmanRules::CanFire(const weapon::Gun& gun) {
  return gun.gunState == weapon::Gun::Ready && gun.AmmoIn >= 1;
}

bool MarksmanRules::ScopeViewBack(const weapon::Gun& gun) {
  return !gun.bullet && gun.NormalCamera && gun.NormalCamera->enabled();
}

}  // namespace scenes
