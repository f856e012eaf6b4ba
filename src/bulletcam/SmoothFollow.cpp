/*
 * Moves a chase camera after the frame's updates, so it works from where the target ended up. Each
 * frame settles on a target, then the place, then the view.
 */
#include "bulletcam/SmoothFollow.h"

#include "core/ChasePlace.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bulletcam {

using platform::Transform;
using platform::Vector3;

void SmoothFollow::looktarget(Transform& followed) {
  target = followed;
}

void SmoothFollow::LateUpdate() {
  if (const Transform* followed = FollowedOrMarker()) Chase(*followed);
}

Transform* SmoothFollow::FollowedOrMarker() {
  // A found marker is kept until it is removed; with none found, the camera stays put.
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
  // At damping 3 and a 0.02 second frame the turn step is 0.06. The move comes before LookAt,
  // which aims from the new place.
  self.SetPosition(core::ChasePlace(self, followedPosition, followed.eulerAngles().y,
                                    followedPosition.y + height, distance,
                                    rotationDamping * frameTime, heightDamping * frameTime));
  // The engine leaves the rotation alone when the target sits at the camera.
  self.LookAt(followed);
}

}  // namespace bulletcam
