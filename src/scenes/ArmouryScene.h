#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// The armoury: the six rifles turning on their stand in a lit booth, their
/// details panels, the purchase and selection of the gun, the close-up camera,
/// and "MainMenuBtn" back to the main menu.
class ArmouryScene {
 public:
  static constexpr const char* kName = "Armoury";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
