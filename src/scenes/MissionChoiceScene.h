#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// The choice of mission: "Mission1" to "Mission4" open the mission screens, locked
/// ("MissionLock<m>") by the main menu's level selection rules from the stored
/// unlocked count; "BackBtn" returns to the main menu.
class MissionChoiceScene {
 public:
  static constexpr const char* kName = "MissionChoice";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
