#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// The opening scene: the game's id for its publisher files, the consent and splash
/// screen, the advertising facade and the start of the promotion fetch.
class ConsentScene {
 public:
  static constexpr const char* kName = "Consent";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
