/*
 * Casts one ray ahead of a bullet's probe and sorts what it meets. A probe asks Followed first,
 * then calls Cast, then either reads the outcome or lets SlowTimeAtTarget act on it.
 */
#include "bulletcam/ProbeRay.h"

#include <string>

#include "bulletcam/AS_BulletHiter.h"
#include "bulletcam/bulletDetector.h"
#include "bulletcam/follow.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"
#include "weapon/Gun.h"

namespace bulletcam {

bool ProbeRay::Followed(const platform::Component& probe) {
  if (!follow::followChk) return false;
  const weapon::Gun* gun = weapon::Gun::instance.Get();
  // With no bullet to compare against, a probe counts as followed while the mode is on.
  if (!gun || !gun->bullet) return true;
  return probe.transform().IsChildOf(gun->bullet->transform());
}

ProbeRay ProbeRay::Cast(const platform::Component& probe, float length) {
  ProbeRay ray;
  platform::RaycastHit hit;
  const platform::Transform& from = probe.transform();
  if (!probe.Service<platform::PhysicsWorld>().Raycast(from.position(), from.forward(), hit,
                                                       length) ||
      !hit.collider) {
    return ray;
  }
  // Kept as a bare pointer, so use the ray in the step that cast it.
  ray.object_ = &hit.collider->gameObject();
  ray.outcome_ = ray.object_->GetComponent<AS_BulletHiter>() ? Outcome::Target : Outcome::Obstacle;
  return ray;
}

bool ProbeRay::SlowTimeAtTarget(std::string_view logText, float timeValue) const {
  // The flag is shared: clearing it makes Followed false for every probe until it is set again.
  if (outcome_ == Outcome::Obstacle) follow::followChk = false;
  if (outcome_ != Outcome::Target) return false;
  platform::Log::Write(std::string(logText) + object_->name());
  return bulletDetector::RequestSlowMotion(timeValue, bulletDetector::kProbeRecovery);
}

}  // namespace bulletcam
