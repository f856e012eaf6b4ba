#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// A small shooting range until the game's own scenes take over: the
/// player's rifle with its bullet camera and a field of figures. A marksman
/// works the rifle and clears the range, each shot followed by the bullet
/// camera, until the player clicks to take the rifle.
class DemoRange {
 public:
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
