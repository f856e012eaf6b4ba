#pragma once

#include <functional>
#include <vector>

#include "menus/LevelSelection.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace scenes {

/// The main menu's level choice: four mission buttons ("Mission<m>", lock
/// "MissionLock<m>") over containers of ten level buttons each
/// ("Mission<m>Levels" holding "Level<i>", lock "LevelLock<i>"), an
/// information text per level ("LevelInfo<i>"), the two back buttons
/// "BackMissions" and "BackMain", and "Start", closed until a level is chosen.
struct LevelSelectionPart {
  static constexpr int kMissions = 4;
  static constexpr int kLevelsPerMission = 10;

  menus::LevelSelection* selection = nullptr;
  platform::GameObject* panel = nullptr;
  std::vector<platform::Button*> levels;
  std::vector<platform::Button*> missions;
  platform::Button* start = nullptr;
  platform::Button* backMain = nullptr;
  platform::Button* backMissions = nullptr;
};

/// Builds the panel "LevelSelection" under `parent`, inactive. The start
/// button calls `onStart`, the back button to the main panel `onBackMain`.
LevelSelectionPart BuildLevelSelectionPart(platform::Scene& scene, platform::GameObject& parent,
                                           std::function<void()> onStart,
                                           std::function<void()> onBackMain);

}  // namespace scenes
