#pragma once

#include "platform/base/TriangleSoup.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/scene/Component.h"

namespace scenes {

/// Bakes the city's streets and grass into the navigation mesh when the scene starts.
/// The whole city spans too far for one mesh of every collider, so only the ground that
/// runners, cars and dogs use is baked, with cells coarse enough to cover all districts.
class CityNavigation : public platform::Cloneable<CityNavigation> {
 public:
  platform::TriangleSoup walkable;
  platform::NavMeshBuildSettings settings = CitySettings();

  static platform::NavMeshBuildSettings CitySettings();
  /// Ahead of the parts that put agents on the mesh.
  int ExecutionOrder() const override { return -100; }
  /// False when no mesh came of it (logged by the bake).
  bool baked() const { return baked_; }

 private:
  void Start() override;

  bool baked_ = false;
};

}  // namespace scenes
