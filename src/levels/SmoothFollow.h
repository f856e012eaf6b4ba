#pragma once

#include "levels/SmoothFollowUpdateMode.h"
#include "platform/base/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace levels {

/// The level intro's follow camera: stays `distance` behind its target, turned
/// `X` degrees further about the vertical axis, with its turn and height
/// catching up by damping, and looks at the target's position + `offset`.
class SmoothFollow : public platform::Cloneable<SmoothFollow> {
 public:
  platform::Ref<platform::Transform> target;
  platform::Vector3 offset;
  float distance = 10;
  float height = 5;
  /// Per second.
  float heightDamping = 2;
  /// Per second.
  float rotationDamping = 3;
  /// Degrees added to the target's angle about the vertical axis.
  float X = 0;
  /// Unused; kept as the scene sets it.
  float Y = 0;
  SmoothFollowUpdateMode Mode = SmoothFollowUpdateMode::Late;

  /// Does nothing; kept for the scene calls bound to it.
  void CameraSwitch(platform::Transform& setcam, float setdistance, float setheight);

 private:
  void LateUpdate() override;
  void FixedUpdate() override;
  /// One step of the follow, over the step's delta time.
  void Follow();
};

}  // namespace levels
