#pragma once

#include "core/ProgressKeys.h"
#include "menus/MissionSelection.h"

namespace menus {

/// Mission one's screen: levels 0 to 9, the mission-choice scene one build index back.
class MissionOneSelection : public platform::Cloneable<MissionOneSelection, MissionSelection> {
 public:
  static constexpr MissionScreen kScreen{core::ProgressKeys::Tank1, "Open Tanks1 Level: ", 0, 1};

  MissionOneSelection() : Cloneable(kScreen) {}
};

}  // namespace menus
