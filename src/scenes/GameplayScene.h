#pragma once

#include <vector>

#include "platform/scene/Scene.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelRecord.h"

namespace scenes {

/// The gameplay scene "My_Game": the city, the player's rifle, the level loop with its
/// interface and the 40 levels of the built-in content, the one to play chosen by the
/// current level index.
class GameplayScene {
 public:
  /// How many rifle models the dialogs show, one per rifle of the armoury.
  static constexpr int kGunModels = 6;

  /// The city and the levels of the built-in content; content with errors logs each of
  /// them and builds no level.
  static void Build(platform::Scene& scene);
  /// Everything but the city: the rig, the loop and `levels` placed by `layout`.
  static void BuildLevels(platform::Scene& scene, const std::vector<LevelRecord>& levels,
                          const LevelBuilder::Layout& layout);
};

}  // namespace scenes
