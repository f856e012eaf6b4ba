#include "levels/Game_OBjectives_Handler.h"

#include <string>

#include "core/EntryAt.h"
#include "core/GlobalScripts.h"
#include "core/SceneRefs.h"
#include "core/TextForm.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "play/Ui_Manager.h"

namespace levels {

using platform::ComponentOperations;

const ComponentOperations& Game_OBjectives_Handler::Operations() const {
  static const ComponentOperations table{
      {ComponentOperations::Op("Progressed", &Game_OBjectives_Handler::Progressed)},
      &Component::Operations()};
  return table;
}

void Game_OBjectives_Handler::Awake() {
  instance = this;
}

void Game_OBjectives_Handler::Start() {
  Started = false;
  currentLevel = core::GlobalScripts::CurrLevelIndex;
  InitObjeiveMech();
}

void Game_OBjectives_Handler::InitObjeiveMech() {
  platform::Log::Write("Innnnnn");
  Progress = 0;
  Started = true;
  currentLevel = core::GlobalScripts::CurrLevelIndex;
  // Only a Kill objective sets the count; any other keeps the last one.
  const Objective* first = ObjectiveAt(0);
  if (first && first->type == ObjectiveTypes::Kill) {
    Enemies = static_cast<std::int32_t>(first->AsociatedObjects.size());
  }
}

void Game_OBjectives_Handler::EnemyKilled() {
  const Objective* current = ObjectiveAt(Progress);
  if (!current || current->type != ObjectiveTypes::Kill) return;
  --Enemies;
  if (Enemies > 0) return;
  ++Progress;
  if (Progress >= ObjectiveCount()) {
    if (play::Ui_Manager* manager = play::Ui_Manager::instance.Get()) manager->OnSuccess();
    return;
  }
  StartFade();
}

void Game_OBjectives_Handler::Progressed() {
  // Past the last objective the level has already been won: a second signal
  // must not pay and advance it again.
  if (!ObjectiveAt(Progress)) return;
  ++Progress;
  if (Progress < ObjectiveCount()) {
    StartFade();
    return;
  }
  const bool recordFollows = currentLevel + 1 < static_cast<std::int32_t>(AllObjectives.size());
  DisableLeftBehind(Progress - 1);
  play::Ui_Manager* manager = play::Ui_Manager::instance.Get();
  if (!manager) return;
  if (recordFollows) {
    manager->OnSuccessAfter();
  } else {
    manager->OnSuccessAfter(true);
  }
}

void Game_OBjectives_Handler::Update() {
  if (!Started || !fading) return;
  if (fadeIn) {
    FadingIn();
  } else if (fadeOut) {
    FadingOut();
  }
}

// Without the image there is nothing to fade: the objectives still move on.
void Game_OBjectives_Handler::FadingIn() {
  if (toFade) {
    platform::Log::Write("in: " + core::FloatText(toFade->color.a));
    if (toFade->color.a < 1) {
      toFade->color.a += world().time().deltaTime();
      return;
    }
  }
  fadeIn = false;
  fadeOut = true;
  OutOfViewProcess();
}

void Game_OBjectives_Handler::FadingOut() {
  if (toFade) {
    platform::Log::Write("out: " + core::FloatText(toFade->color.a));
    if (toFade->color.a > 0) {
      toFade->color.a -= world().time().deltaTime();
      return;
    }
  }
  fadeOut = false;
  fading = false;
  fadeIn = false;
  SetFadeActive(false);
}

void Game_OBjectives_Handler::OutOfViewProcess() {
  DisableLeftBehind(Progress - 1);
  const Objective* next = ObjectiveAt(Progress);
  if (!next) return;
  for (const AssociatedObject& entry : next->AsociatedObjects) core::SetActive(entry.AObject, true);
  if (next->type == ObjectiveTypes::Kill) {
    Enemies = static_cast<std::int32_t>(next->AsociatedObjects.size());
  }
}

const Level* Game_OBjectives_Handler::CurrentLevel() const {
  return core::EntryAt(AllObjectives, currentLevel, "AllObjectives");
}

const Objective* Game_OBjectives_Handler::ObjectiveAt(std::int32_t index) const {
  const Level* level = CurrentLevel();
  return level ? core::EntryAt(level->All, index, "All") : nullptr;
}

std::int32_t Game_OBjectives_Handler::ObjectiveCount() const {
  const Level* level = CurrentLevel();
  return level ? static_cast<std::int32_t>(level->All.size()) : 0;
}

void Game_OBjectives_Handler::StartFade() {
  SetFadeActive(true);
  fading = true;
  fadeIn = true;
  fadeOut = false;
}

void Game_OBjectives_Handler::DisableLeftBehind(std::int32_t index) {
  const Objective* left = ObjectiveAt(index);
  if (!left) return;
  for (const AssociatedObject& entry : left->AsociatedObjects) {
    if (entry.DisableOnNext) core::SetActive(entry.AObject, false);
  }
}

void Game_OBjectives_Handler::SetFadeActive(bool active) {
  if (toFade) toFade->gameObject().SetActive(active);
}

}  // namespace levels
