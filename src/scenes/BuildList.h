#pragma once

#include "platform/scene/SceneList.h"

namespace scenes {

/// The scenes of the build, in build-index order.
class BuildList {
 public:
  static constexpr int kConsent = 0;
  static constexpr int kMainMenu = 1;
  static constexpr int kArmoury = 4;
  static constexpr int kMissionChoice = 5;
  /// Mission m (1 to 4) has its screen at kMissionChoice + m: each screen's back button
  /// goes m indices back, to the mission choice.
  static constexpr int MissionScreen(int mission) { return kMissionChoice + mission; }

  static platform::SceneList Make();
};

}  // namespace scenes
