#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace levels {

/// Switches on the current level's entries of the per-level lists: its intro
/// and statement when the scene starts, its enemies and the player's place
/// when play starts; and supplies the success text.
class Levels_Controller : public platform::Cloneable<Levels_Controller> {
 public:
  /// Every level of the four missions of ten has its spawn point: from this index on
  /// the player keeps the place the scene gave it.
  static constexpr int kPlacedLevels = 40;

  static inline platform::Ref<Levels_Controller> instance;

  // Scene-set fields; entry i of each list belongs to level i
  std::vector<platform::Ref<platform::GameObject>> EnemyinLevels;
  std::vector<platform::Ref<platform::GameObject>> IntroLevels;
  std::vector<platform::Ref<platform::GameObject>> TextStatement;
  /// Its first child holds the two parts switched on whenever the player is placed.
  platform::Ref<platform::GameObject> Player;
  platform::Ref<platform::GameObject> DummyCam;
  platform::Ref<platform::Text> missionstatement;
  std::vector<platform::Ref<platform::Transform>> playerposition;
  bool once = false;

  /// Shows the current level's intro and statement.
  void selectlevelIntro();
  /// Activates the current level's enemies and places the player.
  void selectlevel();
  /// Places the player at the current level's spawn point.
  void selectlevelstart();
  /// The success text for a mission number.
  std::string GetMissionText(int Mission) const;

 private:
  void Awake() override;
  /// Switches on the two parts under the rig's first child.
  void ShowRigParts();
};

}  // namespace levels
