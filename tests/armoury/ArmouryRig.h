#pragma once

#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneList.h"
#include "platform/ui/Button.h"
#include "scenes/ArmouryPart.h"
#include "scenes/GunCloseUpPart.h"
#include "support/TestEngine.h"

namespace testing_support {

/// The armoury screen with its close-up camera on the game's scene parts,
/// six guns, and a second, empty scene to leave it for. Store what the screen
/// should find, then Open it.
class ArmouryRig {
 public:
  static constexpr int kArmouryIndex = 0;
  static constexpr int kElsewhereIndex = 1;

  ArmouryRig();

  /// Loads the armoury and runs one frame, so every first-frame hook has run.
  void Open();
  /// Loads the other scene, as leaving the screen does.
  void Leave();

  void Store(std::string_view key, int value);
  int Stored(std::string_view key);

  /// Presses and releases the mouse over the button's centre, a frame each.
  void Click(const platform::Button& button, double frameSeconds = TestEngine::kFrame);
  /// Runs frames until at least `seconds` of game time have passed.
  void Seconds(double seconds);

  /// The first object of that name in the active scene, active or not.
  platform::GameObject& Object(std::string_view name);
  bool Active(std::string_view name) { return Object(name).activeSelf(); }
  const std::string& TextOf(std::string_view name);
  /// How often the shared click sound has started.
  int ClickSounds();

  TestEngine test;
  /// Set by Open.
  scenes::ArmouryPart armoury;
  scenes::GunCloseUpPart closeUp;
};

}  // namespace testing_support
