#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Slider.h"
#include "weapon/Gun.h"

namespace scenes {

/// The rifle shows its scope only through its zoom slider; a zoom asked for by a button
/// (the right mouse button, the zoom pad) only flips its zoom flag. This moves the slider
/// to the first zoom step when the flag comes on with the slider at rest, so that either
/// way of zooming looks through the scope.
class ZoomOnSlider : public platform::Cloneable<ZoomOnSlider> {
 public:
  platform::Ref<weapon::Gun> gun;
  platform::Ref<platform::Slider> slider;

 private:
  void Update() override;
};

}  // namespace scenes
