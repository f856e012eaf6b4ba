#pragma once

#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapon/GunHanddle.h"

namespace weapon {

/// Drives the gun holder from named buttons, axes and keys: whatever feeds
/// them (keyboard and mouse, a game controller, the on-screen controls).
class NamedControlsInput : public platform::Cloneable<NamedControlsInput> {
 public:
  platform::Ref<GunHanddle> gunHanddle;

 private:
  void Update() override;
  void AdjustOffset(const platform::Input& input) const;
};

}  // namespace weapon
