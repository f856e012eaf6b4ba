#pragma once

#include <cstdint>
#include <string_view>

#include "levels/Game_OBjectives_Handler.h"
#include "levels/Levels_Controller.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneList.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"
#include "support/TestEngine.h"

namespace testing_support {

/// A gameplay scene of four levels on the game's level loop part: the level
/// flow controller, the dialogs, the level setup and the objectives tracker.
///
/// Objectives (enemy objects are named "Enemy<level><letter>", inactive until
/// the level's group is switched on):
///   level 0: Kill 2 (Enemy0a, Enemy0b), Secure ("Hostage0", disabled on next), Rescue ("Exit0");
///            Hostage0 and Exit0 start inactive
///   level 1: Kill 1 (Enemy1a)
///   level 2: Secure ("Zone2", disabled on next)
///   level 3: Kill 1 (Enemy3a), Kill 2 (Enemy3b, Enemy3c) -- the last level record
/// Per level i: "Intro<i>", "Statement<i>", "Enemies<i>" and the spawn point
/// "Spawn<i>" at (10 i, 0, 5) turned 30 i degrees about Y. Three gun models
/// "Gun<g>" and dummies "Dummy<g>". Panels, texts and buttons are named as
/// the dialogs' and controller's fields; the controller's own pause button
/// is "ManagerPauseBtn" (inactive at start), the dialogs' is "PauseBtn".
class LevelFixture {
 public:
  static constexpr int kLevels = 4;
  static constexpr int kGameplayIndex = 2;
  static constexpr std::string_view kGameplayName = "GamePlay";

  /// 0 "Splash" and 1 "MainMenu" (both empty), 2 the gameplay scene.
  static platform::SceneList Scenes();
  static void BuildGamePlay(platform::Scene& scene);

  /// Starts the app, sets the level index and loads the gameplay scene; one
  /// frame runs, so every first-frame hook has run.
  explicit LevelFixture(int levelIndex = 0, std::uint32_t seed = 1);

  TestEngine test;

  play::Ui_Manager& manager() const;
  play::Ui_Dialogs& dialogs() const;
  levels::Levels_Controller& levels() const;
  levels::Game_OBjectives_Handler& objectives() const;
  /// The first object of that name in the active scene, active or not.
  platform::GameObject& Object(std::string_view name);
  /// Whether the object of that name is switched on itself.
  bool Active(std::string_view name) { return Object(name).activeSelf(); }
  /// The stored integer under that key.
  int Stored(std::string_view key) { return test->settings().GetInt(key); }
  /// The text on the object of that name.
  const std::string& TextOf(std::string_view name);
  /// Reloads the gameplay scene as a restart does, and runs one frame.
  void Reload();
};

}  // namespace testing_support
