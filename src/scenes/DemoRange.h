#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// A small shooting range the headless runner plays until the game's own
/// scenes take over: a marksman clears a field of targets, each shot
/// followed in slow motion.
class DemoRange {
 public:
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
