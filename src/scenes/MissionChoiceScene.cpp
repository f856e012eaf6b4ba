/*
 * Builds the mission choice: a title, a row of lockable mission buttons and a way back to the main
 * menu. Build gathers the buttons, their locks and a level number for each into a LevelSelection
 * component whose object is still inactive, then activates it so that the rules start with
 * complete lists. A click loads the next scene through the world.
 */
#include "scenes/MissionChoiceScene.h"

#include <array>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "scenes/BuildList.h"
#include "scenes/ButtonClickSound.h"
#include "scenes/LevelSelectionPart.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

using platform::GameObject;

constexpr std::array<const char*, LevelSelectionPart::kMissions> kDistricts{
    "Downtown roofs", "Harbour", "Highway and suburb", "Countryside"};

// Buttons 240 wide every 280 units leave gaps of 40; slot 3 runs from 940 to 1180, so the row
// keeps 100 units free on both sides of 1280.
platform::Rect ScreenRect(int slot) {
  return {100.0f + 280.0f * static_cast<float>(slot), 300, 240, 160};
}

}  // namespace

void MissionChoiceScene::Build(platform::Scene& scene) {
  BuildButtonClickSound(scene);
  GameObject& canvas = MenuWidgets::Canvas(scene, "MissionChoiceCanvas");
  MenuArt::AddBackdrop(scene, canvas);
  platform::Text& title =
      MenuWidgets::Label(scene, "Title", canvas, {240, 560, 800, 100}, "Choose a mission");
  title.fontSize = 56;
  title.alignment = platform::TextAnchor::MiddleCenter;

  // The level selection's lock rules, over mission buttons only.
  GameObject& missions = MenuWidgets::Area(scene, "Missions", canvas, {0, 0, 1280, 720}, false);
  auto& rules = missions.AddComponent<menus::LevelSelection>();
  rules.IsMissionBased = true;
  platform::World& world = scene.world();
  for (int slot = 0; slot < LevelSelectionPart::kMissions; ++slot) {
    const int mission = slot + 1;
    const std::string number = std::to_string(mission);
    platform::Button& button = MenuWidgets::LockedButton(
        scene, "Mission" + number, missions, ScreenRect(slot),
        "Mission " + number + "\n" + kDistricts[static_cast<std::size_t>(slot)],
        [&world, mission] { world.LoadScene(BuildList::MissionScreen(mission)); },
        "MissionLock" + number);
    // The three lists grow together, so one index means the same mission in each.
    rules.Missions.push_back(button.gameObject());
    rules.MissionLocks.push_back(button.gameObject().transform().GetChild(0)->gameObject());
    // The mission's last level, counting levels from 0: if a mission had 10 levels, mission 1
    // would give 9 and mission 2 would give 19.
    rules.LevelsMissionWise.push_back(mission * LevelSelectionPart::kLevelsPerMission - 1);
  }
  // Enabled once the lists are filled: enabling reads the store and shows the locks.
  missions.SetActive(true);
  MenuWidgets::Button(scene, "BackBtn", canvas, {40, 40, 200, 64}, "Back",
                      [&world] { world.LoadScene(BuildList::kMainMenu); });
}

}  // namespace scenes
