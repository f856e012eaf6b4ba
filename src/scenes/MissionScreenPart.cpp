#include "scenes/MissionScreenPart.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SoundSynth.h"

namespace scenes {

namespace {

using menus::MissionSelection;
using platform::GameObject;
using platform::Rect;
using platform::Scene;

// Two rows of five.
Rect LevelRect(int slot) {
  return {140.0f + 210.0f * static_cast<float>(slot % 5),
          420.0f - 130.0f * static_cast<float>(slot / 5), 180, 100};
}

void BuildLevelButtons(Scene& scene, GameObject& canvas, MissionScreenPart& part) {
  MissionSelection& screen = *part.screen;
  for (int n = 1; n <= MissionSelection::kButtons; ++n) {
    const std::string number = std::to_string(n);
    platform::Button& button = MenuWidgets::LockedButton(
        scene, "LevelBtn" + number, canvas, LevelRect(n - 1), std::to_string(screen.LevelOf(n) + 1),
        MenuWidgets::Call(screen, &MissionSelection::OnBtnLevel, n), "Lock" + number);
    button.interactable = false;
    screen.levelsContent.push_back(button.gameObject());
    part.levels.push_back(&button);
  }
}

}  // namespace

MissionScreenPart BuildMissionScreenAround(Scene& scene, MissionSelection& screen) {
  MissionScreenPart part;
  part.screen = &screen;
  auto& sound = screen.gameObject().AddComponent<platform::AudioSource>();
  sound.SetPlayOnAwake(false);
  screen.buttonSound = SoundSynth::ButtonClick();

  GameObject& canvas = MenuWidgets::Canvas(scene, "MissionCanvas");
  MenuWidgets::Panel(scene, "Background", canvas, {0, 0, 1280, 720});
  BuildLevelButtons(scene, canvas, part);
  part.back = &MenuWidgets::Button(scene, "back", canvas, {40, 40, 160, 70}, "Back",
                                   MenuWidgets::Call(screen, &MissionSelection::OnBtnBack));
  screen.back = part.back->gameObject();
  part.buttonBack = &MenuWidgets::Button(scene, "button_back", canvas, {40, 620, 160, 70}, "<",
                                         MenuWidgets::Call(screen, &MissionSelection::OnBtnBack));
  screen.button_back = part.buttonBack->gameObject();
  // A strip above the buttons: they stay usable while the load waits.
  part.loading = &MenuWidgets::Panel(scene, "loading", canvas, {340, 580, 600, 100}, false);
  MenuWidgets::Label(scene, "LoadingText", *part.loading, {200, 25, 200, 50}, "Loading...");
  screen.loading = *part.loading;
  return part;
}

}  // namespace scenes
