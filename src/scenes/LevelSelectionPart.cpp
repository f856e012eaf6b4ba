#include "scenes/LevelSelectionPart.h"

#include <string>

#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Rect;
using platform::Scene;

constexpr Rect kScreen{0, 0, 1280, 720};

// LockedButton puts the lock first.
GameObject& LockOf(const platform::Button& button) {
  return button.gameObject().transform().GetChild(0)->gameObject();
}

Rect MissionRect(int mission) {
  return {140.0f + 260.0f * static_cast<float>(mission), 480, 220, 100};
}

// Ten buttons in two rows of five.
Rect LevelRect(int slot) {
  return {140.0f + 210.0f * static_cast<float>(slot % 5),
          420.0f - 130.0f * static_cast<float>(slot / 5), 180, 100};
}

void BuildMissions(Scene& scene, LevelSelectionPart& part) {
  menus::LevelSelection& selection = *part.selection;
  for (int m = 0; m < LevelSelectionPart::kMissions; ++m) {
    const std::string number = std::to_string(m);
    platform::Button& button = MenuWidgets::LockedButton(
        scene, "Mission" + number, *part.panel, MissionRect(m), "Mission " + std::to_string(m + 1),
        MenuWidgets::Call(selection, &menus::LevelSelection::SelectMission, m),
        "MissionLock" + number);
    selection.Missions.push_back(button.gameObject());
    selection.MissionLocks.push_back(LockOf(button));
    part.missions.push_back(&button);
  }
}

void BuildLevels(Scene& scene, LevelSelectionPart& part) {
  menus::LevelSelection& selection = *part.selection;
  for (int m = 0; m < LevelSelectionPart::kMissions; ++m) {
    GameObject& container =
        MenuWidgets::Area(scene, "Mission" + std::to_string(m) + "Levels", *part.panel, kScreen);
    selection.LevelsContainer.push_back(container);
    for (int slot = 0; slot < LevelSelectionPart::kLevelsPerMission; ++slot) {
      const int level = m * LevelSelectionPart::kLevelsPerMission + slot;
      const std::string number = std::to_string(level);
      platform::Button& button = MenuWidgets::LockedButton(
          scene, "Level" + number, container, LevelRect(slot), std::to_string(level + 1),
          MenuWidgets::Call(selection, &menus::LevelSelection::SelectLevel, level),
          "LevelLock" + number);
      selection.Levels.push_back(button.gameObject());
      selection.LevelLocks.push_back(LockOf(button));
      part.levels.push_back(&button);
    }
    selection.LevelsMissionWise.push_back((m + 1) * LevelSelectionPart::kLevelsPerMission - 1);
  }
  for (int level = 0; level < static_cast<int>(part.levels.size()); ++level) {
    selection.LevelInfoText.push_back(
        MenuWidgets::Label(scene, "LevelInfo" + std::to_string(level), *part.panel,
                           {140, 140, 1000, 40}, "Level " + std::to_string(level + 1), false)
            .gameObject());
  }
}

}  // namespace

LevelSelectionPart BuildLevelSelectionPart(Scene& scene, GameObject& parent,
                                           std::function<void()> onStart,
                                           std::function<void()> onBackMain) {
  LevelSelectionPart part;
  part.panel = &MenuWidgets::Panel(scene, "LevelSelection", parent, kScreen, false);
  part.selection = &part.panel->AddComponent<menus::LevelSelection>();
  part.selection->IsMissionBased = true;
  BuildMissions(scene, part);
  BuildLevels(scene, part);

  menus::LevelSelection& selection = *part.selection;
  part.backMissions =
      &MenuWidgets::Button(scene, "BackMissions", *part.panel, {40, 40, 160, 70}, "Back",
                           MenuWidgets::Call(selection, &menus::LevelSelection::OnBackToMissions));
  part.backMissions->gameObject().SetActive(false);
  selection.BackMissions = part.backMissions->gameObject();
  part.backMain = &MenuWidgets::Button(scene, "BackMain", *part.panel, {40, 40, 160, 70}, "Back",
                                       std::move(onBackMain));
  selection.BackMain = part.backMain->gameObject();
  part.start = &MenuWidgets::Button(scene, "Start", *part.panel, {1080, 40, 160, 70}, "Start",
                                    std::move(onStart));
  part.start->interactable = false;
  selection.Start = *part.start;
  return part;
}

}  // namespace scenes
