#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// Interim: stands in for the two gameplay scenes until they are built, so that every
/// path of the menus lands somewhere. It says so on screen and offers the way back to
/// the main menu ("BackToMenuBtn"). To be replaced by the gameplay scenes.
class GameplayPending {
 public:
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
