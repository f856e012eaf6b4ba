#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// The gameplay scene of the mission screens: the city, the player's rifle and the level
/// loop around the ten stages of StageLayout. The shared level index picks the stage
/// (index modulo 10); every gangster of the stage killed wins the level.
///
///   "Stages" -- "Stage<s>" (inactive; the active stage is switched on) -- one object per
///   nest (the spawn points, at eye height) and per target spot, named by its city place.
///   "GangsterModels" (inactive) -- "Gangster<v>": the models copied onto the spots.
///   "LevelManager" (LevelManger): the statement and the "KillCounter" of the interface.
///   "ScopeCanvas" -- "Scope" (ScopeMask): under the interface, shown by the zoom slider.
class StageScene {
 public:
  static constexpr const char* kName = "GamePlay";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
