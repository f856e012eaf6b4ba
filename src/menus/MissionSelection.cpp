/*
 * Turns one stored counter into open level buttons and a button press into a delayed scene load.
 * Start reads the counter once into levelOpen, and Update applies that number to the buttons every
 * frame, so a counter changed in storage later shows only after the next Start. A press hands its
 * choice to the gameplay scene through the shared CurrLevelIndex, while the load itself waits in a
 * call scheduled by name.
 */
#include "menus/MissionSelection.h"

#include <algorithm>
#include <string>

#include "core/GlobalScripts.h"
#include "core/SceneRefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/device/SettingsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace menus {

using platform::ComponentOperations;

// The name in this table must match the string OnLoading gives to CallLater. The qualified base
// call is needed: an unqualified one would dispatch back into this override.
const ComponentOperations& MissionSelection::Operations() const {
  static const ComponentOperations table{
      {ComponentOperations::Op("NextScene", &MissionSelection::NextScene)},
      &Component::Operations()};
  return table;
}

void MissionSelection::Start() {
  levelOpen = ReadCounter();
  if (levelsContent.size() < static_cast<std::size_t>(levelOpen)) {
    platform::Log::Write("levelsContent has " + std::to_string(levelsContent.size()) +
                         " buttons for " + std::to_string(levelOpen) + " open levels");
  }
}

std::int32_t MissionSelection::ReadCounter() const {
  platform::SettingsStore& store = Service<platform::SettingsStore>();
  const int stored = store.GetInt(screen_.counterKey);
  platform::Log::Write(std::string(screen_.logPrefix) + std::to_string(stored));
  // A fresh store's 0 becomes 1, so the first level is open, and 14 becomes 10. Only a changed
  // value is written back.
  const int held = std::clamp(stored, 1, kButtons);
  if (held != stored) store.SetInt(screen_.counterKey, held);
  return held;
}

void MissionSelection::Update() {
  // The smaller of the two counts keeps the index inside the list when the scene has fewer buttons
  // than open levels.
  const std::size_t open = std::min(levelsContent.size(), static_cast<std::size_t>(levelOpen));
  for (std::size_t i = 0; i < open; ++i) {
    platform::GameObject* button = levelsContent[i].Get();
    if (!button) continue;
    if (auto* widget = button->GetComponent<platform::Button>()) widget->interactable = true;
    if (button->transform().childCount() > 0)
      button->transform().GetChild(0)->gameObject().SetActive(false);
  }
}

// The range check keeps a press inside its own mission: with firstLevel 0, button 11 would give
// level 10, which belongs to the next screen. With firstLevel 20, button 3 gives 20 + 3 - 1 = 22.
void MissionSelection::OnBtnLevel(int number) {
  if (number < 1 || number > kButtons) {
    platform::Log::Write("Mission screens have no level button " + std::to_string(number));
    return;
  }
  PlayButtonSound();
  OnLoading();
  core::GlobalScripts::CurrLevelIndex = LevelOf(number);
}

void MissionSelection::OnLoading() {
  core::SetActive(button_back, false);
  core::SetActive(loading, true);
  core::SetActive(back, false);
  // Every press schedules its own load; the first one due loads the last index chosen.
  CallLater("NextScene", kLoadDelaySeconds);
}

void MissionSelection::NextScene() {
  world().LoadScene(kGameScene);
}

void MissionSelection::OnBtnBack() {
  PlayButtonSound();
  // From build index 3 with a back distance of 2 the target is scene 1; a negative result is
  // logged and the screen stays.
  const int target = gameObject().scene().buildIndex() - screen_.backDistance;
  if (target < 0) {
    platform::Log::Write("No scene " + std::to_string(screen_.backDistance) +
                         " before build index " +
                         std::to_string(gameObject().scene().buildIndex()));
    return;
  }
  world().LoadScene(target);
}

void MissionSelection::PlayButtonSound() {
  if (auto* source = gameObject().GetComponent<platform::AudioSource>())
    source->PlayOneShot(buttonSound);
}

}  // namespace menus
