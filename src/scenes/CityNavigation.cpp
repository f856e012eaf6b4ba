#include "scenes/CityNavigation.h"

#include "platform/navigation/Navigation.h"

namespace scenes {

platform::NavMeshBuildSettings CityNavigation::CitySettings() {
  platform::NavMeshBuildSettings settings;
  // 100 m tiles keep four districts 3 km apart within the mesh's tile budget.
  settings.cellSize = 0.5f;
  settings.tileSize = 200;
  return settings;
}

void CityNavigation::Start() {
  baked_ = Service<platform::Navigation>().Bake(walkable, settings);
}

}  // namespace scenes
