#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// The main menu with the advertising facade and the cross-promotion icon.
class MainMenuScene {
 public:
  static constexpr const char* kName = "MainMenu";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
