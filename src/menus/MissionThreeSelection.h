#pragma once

#include "core/ProgressKeys.h"
#include "menus/MissionSelection.h"

namespace menus {

/// Mission three's screen: levels 20 to 29, the mission-choice scene three build indices back.
class MissionThreeSelection : public platform::Cloneable<MissionThreeSelection, MissionSelection> {
 public:
  static constexpr MissionScreen kScreen{core::ProgressKeys::Tank3, "Open Truck1 Level: ", 20, 3};

  MissionThreeSelection() : Cloneable(kScreen) {}
};

}  // namespace menus
