#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace scenes {

/// The player's eye on the range: mouse or stick look, the right button zooms.
class DemoLook : public platform::Cloneable<DemoLook> {
 public:
  float sensitivity = 2.0f;  // degrees per unit of look motion
  float fieldOfView = 60.0f;
  float zoomedFieldOfView = 12.0f;
  platform::Ref<platform::GameObject> scope;  // shown while zoomed

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float yaw_ = 0;
  float pitch_ = 0;
};

}  // namespace scenes
