#include "bulletcam/SmoothFollow.h"

#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bulletcam {

using platform::Mathf;
using platform::Transform;
using platform::Vector3;

void SmoothFollow::looktarget(Transform& followed) {
  target = followed;
}

void SmoothFollow::LateUpdate() {
  if (const Transform* followed = FollowedOrMarker()) Chase(*followed);
}

Transform* SmoothFollow::FollowedOrMarker() {
  if (!target) {
    platform::GameObject* marker = world().Find(markerName());
    if (!marker) return nullptr;
    target = marker->transform();
  }
  return target.Get();
}

void SmoothFollow::Chase(const Transform& followed) {
  Transform& self = transform();
  const float frameTime = world().time().deltaTime();
  const Vector3 followedPosition = followed.position();
  const float angle =
      Mathf::LerpAngle(self.eulerAngles().y, followed.eulerAngles().y, rotationDamping * frameTime);
  const float currentHeight =
      Mathf::Lerp(self.position().y, followedPosition.y + height, heightDamping * frameTime);
  Vector3 place =
      followedPosition - platform::Quaternion::Euler(0, angle, 0) * Vector3::Forward() * distance;
  place.y = currentHeight;
  self.SetPosition(place);
  // The engine leaves the rotation alone when the target sits at the camera.
  self.LookAt(followed);
}

}  // namespace bulletcam
