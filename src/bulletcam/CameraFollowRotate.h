#pragma once

#include "platform/base/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace bulletcam {

/// A rigid follow: the camera keeps a fixed offset from its target and looks
/// at it, or takes on its rotation.
class CameraFollowRotate : public platform::Cloneable<CameraFollowRotate> {
 public:
  // Set in the scene only; no game code writes them.
  platform::Ref<platform::Transform> target;
  platform::Vector3 offsetPosition = platform::Vector3::Zero();
  /// Self: the offset turns with the target.
  platform::Transform::Space offsetPositionSpace = platform::Transform::Space::Self;
  /// Look at the target rather than copy its rotation.
  bool lookAt = true;

  /// One step of the follow.
  void Refresh();

 private:
  void LateUpdate() override;
};

}  // namespace bulletcam
