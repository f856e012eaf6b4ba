#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scenes/CityNavigation.h"

namespace scenes {

/// The city of the gameplay scene: the four districts of CityLayout, each around its
/// places, lit by one sun, solid wherever a bullet or a ray should stop, with its streets
/// and grass baked for the agents.
///
///   City (CityNavigation) -- "<district> <material>" (drawn mesh, box colliders) ..., Sun
struct CityPart {
  platform::GameObject* root = nullptr;
  CityNavigation* navigation = nullptr;
  /// Drawn objects per district, in CityLayout::kDistricts order.
  int objects[4] = {};
};

CityPart BuildCityPart(platform::Scene& scene);

/// The city seen from one nest through a camera reaching 1 km, to look at a district.
void BuildCityViewScene(platform::Scene& scene, int district, int nest);

}  // namespace scenes
