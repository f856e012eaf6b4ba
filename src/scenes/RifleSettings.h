#pragma once

#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "weapon/Gun.h"

namespace scenes {

/// What a rifle part may vary: its clip lengths, its zoom steps, which rifle
/// class it carries and whether time slows for its shots.
struct RifleSettings {
  float shootSeconds = 0.3f;
  float boltSeconds = 1.0f;
  float reloadSeconds = 2.0f;
  std::vector<float> zoomFieldsOfView{20.0f, 10.0f, 5.0f};
  /// Puts the rifle component on the rifle object; a plain Gun when empty.
  std::function<weapon::Gun&(platform::GameObject&)> addGun;
  /// A time manager wired to the rifle, made after it; without one the time
  /// scale stays 1 while bullets live.
  bool addTimeManager = false;
};

}  // namespace scenes
