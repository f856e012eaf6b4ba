#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace bulletcam {

/// A damped chase camera: stays `distance` behind its target horizontally at
/// once, while its turn and height catch up with damping. Without a target it
/// takes the first active object bearing its marker name, so a new bullet's
/// marker is picked up the frame it appears.
class SmoothFollow : public platform::Component {
 public:
  platform::Ref<platform::Transform> target;
  float distance = 10;
  float height = 5;
  /// Per second.
  float heightDamping = 2;
  /// Per second.
  float rotationDamping = 3;

  /// For scene events.
  void looktarget(platform::Transform& followed);

 protected:
  /// The name of the object followed when no target is set.
  virtual std::string_view markerName() const = 0;

 private:
  void LateUpdate() override;
  /// The target, looked up by marker name when it is unset or removed.
  platform::Transform* FollowedOrMarker();
  void Chase(const platform::Transform& followed);
};

}  // namespace bulletcam
