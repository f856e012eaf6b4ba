#pragma once

#include "platform/base/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapon/GunHanddle.h"

namespace weapon {

/// Drives the gun holder from touches in two screen zones of its own: a
/// finger resting in the fire zone fires, a finger lifted in the zoom zone
/// steps the zoom.
class TouchZonesInput : public platform::Cloneable<TouchZonesInput> {
 public:
  platform::Ref<GunHanddle> gunHanddle;
  /// Zones in fractions of the screen, from its bottom-left corner.
  platform::Rect fireZone{0.82f, 0.12f, 0.14f, 0.25f};
  platform::Rect zoomZone{0.82f, 0.45f, 0.14f, 0.2f};

 private:
  void Update() override;
};

}  // namespace weapon
