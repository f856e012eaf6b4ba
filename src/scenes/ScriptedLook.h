#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapon/FirstPersonLook.h"

namespace scenes {

/// Turns the look controller to the world point that input gives (an input script's
/// `look`), on every frame that has one; without one the mouse and the pads steer alone.
class ScriptedLook : public platform::Cloneable<ScriptedLook> {
 public:
  platform::Ref<weapon::FirstPersonLook> look;

 private:
  void Update() override;
};

}  // namespace scenes
