#pragma once

namespace platform {

class Engine;

/// Navigation meshes on Recast / Detour and the crowd of agents on them.
class Navigation {
 public:
  explicit Navigation(Engine& engine);
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  /// A new scene is live: bake (or reuse) its navigation mesh.
  void SceneActivated();
  /// Moves the agents by one frame of scaled time.
  void Update(float deltaTime);

 private:
  Engine& engine_;
};

}  // namespace platform
