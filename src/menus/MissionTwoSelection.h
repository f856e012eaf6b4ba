#pragma once

#include "core/ProgressKeys.h"
#include "menus/MissionSelection.h"

namespace menus {

/// Mission two's screen: levels 10 to 19, the mission-choice scene two build indices back.
class MissionTwoSelection : public platform::Cloneable<MissionTwoSelection, MissionSelection> {
 public:
  static constexpr MissionScreen kScreen{core::ProgressKeys::Tank2, "Open Truck2 Level: ", 10, 2};

  MissionTwoSelection() : Cloneable(kScreen) {}
};

}  // namespace menus
