#pragma once

#include "core/ProgressKeys.h"
#include "menus/MissionSelection.h"

namespace menus {

/// Mission four's screen: levels 30 to 39, the mission-choice scene four build indices back.
class MissionFourSelection : public platform::Cloneable<MissionFourSelection, MissionSelection> {
 public:
  static constexpr MissionScreen kScreen{core::ProgressKeys::Tank4, "Open Truck1 Level: ", 30, 4};

  MissionFourSelection() : Cloneable(kScreen) {}
};

}  // namespace menus
