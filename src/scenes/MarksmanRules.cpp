#include "scenes/MarksmanRules.h"

#include "platform/render/Camera.h"

namespace scenes {

platform::Vector3 MarksmanRules::AimPoint(const platform::GameObject& figure,
                                          std::string_view part) {
  const platform::Transform* child = figure.transform().Find(part);
  return child ? child->position() : figure.transform().position();
}

MarksmanRules::Lead MarksmanRules::LeadPoint(platform::Vector3 eye, platform::Vector3 now,
                                             platform::Vector3 velocity, float muzzleSpeed,
                                             float delay, platform::Vector3 gravity) {
  Lead lead{now, now, delay};
  if (!(muzzleSpeed > 0.0f)) return lead;
  // Each pass refines the flight time by the distance to the last guess; a bullet many
  // times faster than the target settles within a few.
  constexpr int kPasses = 4;
  float flight = 0.0f;
  for (int pass = 0; pass < kPasses; ++pass) {
    flight = platform::Vector3::Distance(eye, lead.meet) / muzzleSpeed;
    lead.seconds = delay + flight;
    lead.meet = now + velocity * lead.seconds;
  }
  lead.aim = lead.meet - gravity * (0.5f * flight * flight);
  return lead;
}

bool MarksmanRules::CanFire(const weapon::Gun& gun) {
  return gun.gunState == weapon::Gun::Ready && gun.AmmoIn >= 1;
}

bool MarksmanRules::ScopeViewBack(const weapon::Gun& gun) {
  return !gun.bullet && gun.NormalCamera && gun.NormalCamera->enabled();
}

}  // namespace scenes
