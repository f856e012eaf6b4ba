#pragma once

#include <concepts>
#include <vector>

#include "menus/MissionSelection.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace scenes {

/// A mission's screen: the screen component on "MissionScreen" (with its
/// audio source and the click clip) and, on the canvas "MissionCanvas", the
/// ten level buttons "LevelBtn1" to "LevelBtn10" (each locked and closed,
/// its first child the lock "Lock<n>"), the back buttons "back" and
/// "button_back" and the inactive panel "loading".
struct MissionScreenPart {
  menus::MissionSelection* screen = nullptr;
  /// Entry n - 1: button n.
  std::vector<platform::Button*> levels;
  platform::Button* back = nullptr;
  platform::Button* buttonBack = nullptr;
  platform::GameObject* loading = nullptr;
};

/// Wires a screen already on its object into a new screen at the root of the scene.
MissionScreenPart BuildMissionScreenAround(platform::Scene& scene, menus::MissionSelection& screen);

/// Builds the screen of one mission (MissionOneSelection to MissionFourSelection).
template <std::derived_from<menus::MissionSelection> Screen>
MissionScreenPart BuildMissionScreenPart(platform::Scene& scene) {
  return BuildMissionScreenAround(scene,
                                  scene.CreateObject("MissionScreen").AddComponent<Screen>());
}

}  // namespace scenes
