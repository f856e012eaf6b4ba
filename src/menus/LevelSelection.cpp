#include "menus/LevelSelection.h"

#include <string>

#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "core/SceneRefs.h"
#include "core/ButtonClick.h"
#include "platform/base/Log.h"
#include "platform/device/SettingsStore.h"
#include "platform/scene/World.h"

namespace menus {

using core::ProgressKeys;

namespace {

void SetInteractable(const platform::Ref<platform::GameObject>& object, bool interactable) {
  if (!object) return;
  if (auto* button = object->GetComponent<platform::Button>()) button->interactable = interactable;
}

}  // namespace

void LevelSelection::OnEnable() {
  world().time().SetTimeScale(1);
  Start_();
}

void LevelSelection::Start_() {
  UnlockedLevels = ReadUnlocked();
  if (IsMissionBased)
    ShowMissions();
  else
    core::SetActiveAll(Levels, true);
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    const int level = static_cast<int>(i);
    ShowLock(Levels, LevelLocks, level, level > UnlockedLevels, "LevelLocks");
  }
}

std::int32_t LevelSelection::ReadUnlocked() const {
  platform::SettingsStore& store = Service<platform::SettingsStore>();
  const int stored = store.GetInt(ProgressKeys::Unlocked);
  // Below 0 even level 0 would lock: the store gets the first level back.
  if (stored < 0) {
    platform::Log::Write("Stored unlocked count " + std::to_string(stored) + " repaired to 0");
    store.SetInt(ProgressKeys::Unlocked, 0);
    return 0;
  }
  // Beyond the last level every level is open; the store gets the last level.
  const int levels = static_cast<int>(Levels.size());
  if (levels > 0 && stored >= levels) store.SetInt(ProgressKeys::Unlocked, levels - 1);
  return stored;
}

void LevelSelection::ShowMissions() {
  UnlockedMissions = 0;
  for (std::int32_t threshold : LevelsMissionWise) UnlockedMissions += threshold < UnlockedLevels;
  // One mission beyond those passed is open: the one being played.
  for (std::size_t i = 0; i < Missions.size(); ++i) {
    const int mission = static_cast<int>(i);
    ShowLock(Missions, MissionLocks, mission, mission > UnlockedMissions, "MissionLocks");
  }
  core::SetActiveAll(LevelsContainer, false);
  core::SetActiveAll(Missions, true);
}

void LevelSelection::ShowLock(const Objects& buttons, const Objects& locks, int index, bool locked,
                              const char* lockList) {
  core::SetActiveAt(locks, index, lockList, locked);
  SetInteractable(buttons[static_cast<std::size_t>(index)], !locked);
}

void LevelSelection::SelectLevel(int index) {
  core::PlayButtonClick(world());
  core::GlobalScripts::CurrLevelIndex = index;
  if (Start) Start->interactable = true;
  core::SetActiveAll(LevelInfoText, false);
  core::SetActiveAt(LevelInfoText, index, "LevelInfoText", true);
}

void LevelSelection::SelectMission(int index) {
  core::SetActive(BackMissions, true);
  core::SetActive(BackMain, false);
  core::SetActiveAt(LevelsContainer, index, "LevelsContainer", true);
  core::SetActiveAll(Missions, false);
}

void LevelSelection::OnBackToMissions() {
  core::SetActive(BackMissions, false);
  core::SetActive(BackMain, true);
  Start_();
}

}  // namespace menus
