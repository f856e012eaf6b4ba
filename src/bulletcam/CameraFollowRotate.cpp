#include "bulletcam/CameraFollowRotate.h"

#include "platform/base/Log.h"

namespace bulletcam {

using platform::Transform;

void CameraFollowRotate::LateUpdate() {
  Refresh();
}

void CameraFollowRotate::Refresh() {
  if (!target) {
    platform::Log::Write("Missing target ref !");
    return;
  }
  const Transform& followed = *target;
  Transform& self = transform();
  self.SetPosition(offsetPositionSpace == Transform::Space::Self
                       ? followed.TransformPoint(offsetPosition)
                       : followed.position() + offsetPosition);
  if (lookAt) {
    // The engine leaves the rotation alone when the target sits at the camera.
    self.LookAt(followed);
  } else {
    self.SetRotation(followed.rotation());
  }
}

}  // namespace bulletcam
