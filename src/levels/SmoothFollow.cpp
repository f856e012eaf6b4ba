#include "levels/SmoothFollow.h"

#include "core/ChasePlace.h"
#include "platform/scene/World.h"

namespace levels {

using platform::Transform;
using platform::Vector3;

void SmoothFollow::CameraSwitch(Transform& /*setcam*/, float /*setdistance*/, float /*setheight*/) {
}

void SmoothFollow::LateUpdate() {
  if (Mode == SmoothFollowUpdateMode::Late) Follow();
}

void SmoothFollow::FixedUpdate() {
  if (Mode == SmoothFollowUpdateMode::Fixed) Follow();
}

void SmoothFollow::Follow() {
  if (!target) return;
  Transform& self = transform();
  const float stepTime = world().time().deltaTime();
  const Vector3 targetPosition = target->position();
  self.SetPosition(core::ChasePlace(self, targetPosition, target->eulerAngles().y + X,
                                    targetPosition.y + height, distance, rotationDamping * stepTime,
                                    heightDamping * stepTime));
  self.LookAt(targetPosition + offset);
}

}  // namespace levels
