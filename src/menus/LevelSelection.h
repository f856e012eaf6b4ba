#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace menus {

/// The main menu's level choice: level buttons locked or open by the stored
/// unlocked count, optionally grouped into missions with locks of their own.
/// Choosing a level sets the shared level index and enables the start button.
class LevelSelection : public platform::Cloneable<LevelSelection> {
 public:
  using Objects = std::vector<platform::Ref<platform::GameObject>>;

  // Scene-set fields
  /// Lock image of each level button, in the order of Levels.
  Objects LevelLocks;
  /// The level buttons; index = level index.
  Objects Levels;
  bool IsMissionBased = false;
  Objects Missions;
  Objects MissionLocks;
  /// Per mission, the container of its level buttons.
  Objects LevelsContainer;
  /// Per level, the text shown when that level is chosen.
  Objects LevelInfoText;
  /// Per mission: it counts as passed once the unlocked count is above this.
  std::vector<std::int32_t> LevelsMissionWise;
  platform::Ref<platform::GameObject> BackMissions;
  platform::Ref<platform::GameObject> BackMain;
  platform::Ref<platform::Button> Start;

  // Computed
  /// The stored unlocked count as read (a negative one read as 0).
  std::int32_t UnlockedLevels = 0;
  std::int32_t UnlockedMissions = 0;

  /// Reads the unlocked count and shows the locks.
  void Start_();
  void SelectLevel(int index);
  void SelectMission(int index);
  void OnBackToMissions();

 private:
  void OnEnable() override;

  /// The stored count, repaired in storage when it is no level.
  std::int32_t ReadUnlocked() const;
  void ShowMissions();
  /// Entry `index` of `locks` shown and the button `buttons[index]` closed when locked.
  static void ShowLock(const Objects& buttons, const Objects& locks, int index, bool locked,
                       const char* lockList);
};

}  // namespace menus
