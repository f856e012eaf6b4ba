#pragma once

#include <concepts>

#include "menus/MissionSelection.h"
#include "platform/scene/Scene.h"
#include "scenes/MissionScreenPart.h"

namespace scenes {

/// A mission's scene: its screen of ten levels over the menus' backdrop, with the
/// advertising facade and the click sound.
class MissionScene {
 public:
  template <std::derived_from<menus::MissionSelection> Screen>
  static void Build(platform::Scene& scene) {
    Dress(scene, BuildMissionScreenPart<Screen>(scene));
  }

 private:
  static void Dress(platform::Scene& scene, const MissionScreenPart& screen);
};

}  // namespace scenes
