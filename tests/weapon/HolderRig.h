#pragma once

#include <array>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"
#include "support/TestEngine.h"
#include "weapon/FirstPersonLook.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

namespace weapon_test {

/// A player holding three rifles under a gun holder, with a zoom slider; the
/// rifles have 3, 2 and 4 zoom steps. One frame has run: the holder has
/// filled its list and selected rifle 0.
///
///   Player -- View (Camera, FirstPersonLook) -- Holder (GunHanddle) -- Rifle0, Rifle1, Rifle2
struct HolderRig {
  static constexpr int kRifles = 3;

  explicit HolderRig(testing_support::TestEngine& test);

  platform::GameObject& RifleObject(int index) const { return rifles[index]->gameObject(); }

  platform::Camera* view;
  weapon::FirstPersonLook* look;
  platform::Slider* slider;
  weapon::GunHanddle* holder;
  std::array<weapon::Gun*, kRifles> rifles{};
};

}  // namespace weapon_test
