#pragma once

#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "weapon/FirstPersonLook.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

namespace scenes {

/// A player holding rifles under a gun holder, with a zoom slider; the holder
/// fills its list and selects rifle 0 on its first frame.
///
///   Player -- View (Camera, FirstPersonLook) -- Holder (GunHanddle) -- Rifle0, Rifle1, ...
///
/// Every pointer is set by BuildGunHolderPart.
struct GunHolderPart {
  /// The view's field of view when no rifle zooms.
  static constexpr float kViewFieldOfView = 50.0f;

  platform::Camera* view = nullptr;
  weapon::FirstPersonLook* look = nullptr;
  platform::Slider* slider = nullptr;
  weapon::GunHanddle* holder = nullptr;
  std::vector<weapon::Gun*> rifles;
};

/// Builds the holder at the root of the scene with one rifle per entry of
/// `zoomFieldsOfView`, each with those zoom steps.
GunHolderPart BuildGunHolderPart(platform::Scene& scene,
                                 const std::vector<std::vector<float>>& zoomFieldsOfView);

}  // namespace scenes
