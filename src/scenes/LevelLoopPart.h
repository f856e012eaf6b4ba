#pragma once

#include <span>
#include <vector>

#include "levels/Game_OBjectives_Handler.h"
#include "levels/Levels_Controller.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"
#include "scenes/LevelPlace.h"

namespace scenes {

/// The gameplay scene's level loop: the main camera, the interface (controls,
/// panels, texts, the zoom slider, the fade), a player rig, the level setup
/// with one slot per level, the objectives tracker (no records: the caller
/// adds one per level), the dialogs with their gun models and the level flow
/// controller.
///
/// Per level i: "Level<i>" holding "Intro<i>", "Statement<i>", "Enemies<i>"
/// (inactive until play starts, holding the level's enemies) and the spawn
/// point "Spawn<i>". Panels, texts and buttons are named as the dialogs' and
/// controller's fields; the controller's own pause button is
/// "ManagerPauseBtn" (inactive at start), the dialogs' is "PauseBtn". The
/// player "Player" has a first child "Rig" holding the two parts switched on
/// at placement. Every pointer is set by BuildLevelLoopPart.
struct LevelLoopPart {
  play::Ui_Manager* manager = nullptr;
  play::Ui_Dialogs* dialogs = nullptr;
  levels::Levels_Controller* setup = nullptr;
  levels::Game_OBjectives_Handler* objectives = nullptr;
  platform::GameObject* player = nullptr;

  // Interface
  platform::GameObject* canvas = nullptr;
  platform::GameObject* controls = nullptr;
  platform::Canvas* mobileControls = nullptr;
  platform::GameObject* pauseBtn = nullptr;
  platform::GameObject* managerPauseBtn = nullptr;
  platform::GameObject* playButton = nullptr;
  platform::GameObject* successPanel = nullptr;
  platform::GameObject* failedPanel = nullptr;
  platform::GameObject* pausedPanel = nullptr;
  platform::GameObject* ratePanel = nullptr;
  platform::GameObject* continueBtn = nullptr;
  platform::GameObject* tutorial = nullptr;
  platform::GameObject* cAdd = nullptr;
  platform::Text* hitText = nullptr;
  platform::Text* scoreText = nullptr;
  platform::Slider* slider = nullptr;
  platform::Image* fade = nullptr;

  /// Entry i: level i's enemies, in the order content named them.
  std::vector<std::vector<platform::GameObject*>> enemies;
};

/// Builds the loop at the root of the scene, with `gunModels` gun models
/// ("Gun<g>") and dummies ("Dummy<g>"). With `player` (whose first child holds
/// the two parts and whose view is the main camera) the loop takes that rig
/// instead of making "Player" and "Main Camera".
LevelLoopPart BuildLevelLoopPart(platform::Scene& scene, std::span<const LevelPlace> levels,
                                 int gunModels, platform::GameObject* player = nullptr);

}  // namespace scenes
