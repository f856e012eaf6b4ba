#pragma once

#include "platform/scene/GameObject.h"
#include "scenes/GunHolderPart.h"
#include "support/TestEngine.h"

namespace weapon_test {

/// The game's gun holder part with three rifles of 3, 2 and 4 zoom steps.
/// One frame has run: the holder has filled its list and selected rifle 0.
struct HolderRig : scenes::GunHolderPart {
  static constexpr int kRifles = 3;

  explicit HolderRig(testing_support::TestEngine& test);

  platform::GameObject& RifleObject(int index) const { return rifles.at(index)->gameObject(); }
};

}  // namespace weapon_test
