/*
 * Runs the main menu as button handlers that switch panels, reset progress or leave for the
 * gameplay scene. Awake publishes this controller through instance and copies the stored level
 * into the shared CurrLevelIndex, which ResetProgress later sets together with the store. The
 * plain loads switch scenes directly, while OnOK starts a routine that loads in the background and
 * holds the switch until the bar is full. Quitting takes two steps: OnExit only opens the
 * question, and OnClickYes ends the game.
 */
#include "menus/Sniper_MainMenu.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "core/SceneRefs.h"
#include "core/TextForm.h"
#include "core/ButtonClick.h"
#include "platform/base/Log.h"
#include "platform/device/SettingsStore.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/SceneLoad.h"
#include "platform/scene/World.h"

namespace menus {

using core::GlobalScripts;
using core::ProgressKeys;

std::string Sniper_MainMenu::LoadingLabel(float barValue) {
  // A bar value of 0.256 gives 26%. Rounding also means that 0.996 already reads 100%, shortly
  // before the bar is full.
  const long percent = std::lround(std::clamp(barValue, 0.0f, 1.0f) * 100.0f);
  return "<size=35>" + std::to_string(percent) + "%</size>";
}

void Sniper_MainMenu::Awake() {
  world().time().SetTimeScale(1);
  instance = this;
  GlobalScripts::CurrLevelIndex = StoredLevel();
}

std::int32_t Sniper_MainMenu::StoredLevel() const {
  // The level flow stores one past the last level after the last success, and a
  // damaged store may hold anything: neither is a level to continue from.
  const int stored = Service<platform::SettingsStore>().GetInt(ProgressKeys::CurrentMission);
  // Of the 40 levels, 39 is the last one accepted; a stored 40 gives 0. The store itself is left
  // as it was.
  if (stored >= 0 && stored < kLevelCount) return stored;
  platform::Log::Write("Stored level " + std::to_string(stored) + " is no level; starting at 0");
  return 0;
}

void Sniper_MainMenu::ChangePlayer() {
  core::SetActive(MainMenuPanel, false);
  core::SetActive(PlayPanel, true);
  core::PlayButtonClick(world());
}

void Sniper_MainMenu::OnOkay() {
  core::SetActive(MainMenuPanel, true);
  core::SetActive(PlayPanel, false);
  core::PlayButtonClick(world());
}

void Sniper_MainMenu::OnPlayButtonClicked() {
  core::SetActive(MainMenuPanel, false);
  core::SetActive(LevelSelection, true);
  core::PlayButtonClick(world());
}

void Sniper_MainMenu::OnBackToMain() {
  core::SetActive(MainMenuPanel, true);
  core::SetActive(LevelSelection, false);
  core::PlayButtonClick(world());
}

void Sniper_MainMenu::OnExit() {
  core::PlayButtonClick(world());
  core::SetActive(ExitPanel, true);
}

void Sniper_MainMenu::OnClickNo() {
  core::PlayButtonClick(world());
  core::SetActive(ExitPanel, false);
}

void Sniper_MainMenu::OnClickPrivacy() {
  core::PlayButtonClick(world());
  core::SetActive(PrivacySubPanel, true);
  ShowMainButtons(false);
}

void Sniper_MainMenu::OnClickCross() {
  core::PlayButtonClick(world());
  core::SetActive(PrivacySubPanel, false);
  ShowMainButtons(true);
}

void Sniper_MainMenu::ShowMainButtons(bool shown) {
  // The list holds addresses, so the loop reads the members themselves without copying the
  // references.
  for (const auto* button : {&RateBtn, &Morebtn, &PrivacyBtn, &ExitBtn, &Playbtn})
    core::SetActive(*button, shown);
}

void Sniper_MainMenu::OnRateButtonClicked() {
  core::PlayButtonClick(world());
  Service<platform::UrlOpener>().Open(StoreListingUrl);
}

void Sniper_MainMenu::OnMoreButtonClicked() {
  core::PlayButtonClick(world());
  Service<platform::UrlOpener>().Open(PublisherPageUrl);
}

void Sniper_MainMenu::OnClickYes() {
  core::PlayButtonClick(world());
  world().Quit();
}

void Sniper_MainMenu::OnClickContinue() {
  core::SetActive(loading, true);
  core::PlayButtonClick(world());
}

void Sniper_MainMenu::OnClickNewGame() {
  core::SetActive(loading, true);
  // Comes before the load, so that the gameplay scene finds level 0 rather than the level reached
  // earlier.
  ResetProgress();
  core::PlayButtonClick(world());
  world().LoadScene(kGameBuildIndex);
}

void Sniper_MainMenu::OnReset() {
  ResetProgress();
  core::PlayButtonClick(world());
}

// Both copies change together. With the store alone, the running game would keep the old index;
// with the index alone, the next Awake would bring the old level back.
void Sniper_MainMenu::ResetProgress() {
  Service<platform::SettingsStore>().SetInt(ProgressKeys::CurrentMission, 0);
  GlobalScripts::CurrLevelIndex = 0;
}

void Sniper_MainMenu::startScene() {
  world().LoadScene(kGameBuildIndex);
}

void Sniper_MainMenu::LoadTheScene() {
  world().LoadScene(kGameBuildIndex);
}

void Sniper_MainMenu::OnOK() {
  // The bar advances by game time, so a time scale left at 0 would keep it from ever filling.
  world().time().SetTimeScale(1);
  core::SetActive(loading, true);
  core::SetActive(MainMenuPanel, false);
  core::SetActive(LevelSelection, false);
  StartRoutine(LoadScene());
}

platform::Routine Sniper_MainMenu::LoadScene() {
  // Gives the loading panel a frame to appear before the load begins.
  co_await platform::NextFrame();
  const std::shared_ptr<platform::SceneLoad> load = world().LoadSceneInBackground(kBackgroundScene);
  // Without this hold, a quick load would switch scenes while the bar is still filling.
  load->SetAllowSceneActivation(false);
  platform::Log::Write("Pro :" + core::FloatText(load->progress()));
  // Without a bar in the scene the routine keeps the value itself, so the
  // scene still loads once 10 s have passed.
  float bar = loadingSlider ? loadingSlider->value() : 0.0f;
  while (!load->IsDone()) {
    // A frame of 0.02 s adds 0.002. Capping at exactly 1.0f is what makes the equality test below
    // reliable.
    bar = std::min(bar + world().time().deltaTime() * kBarPerSecond, 1.0f);
    if (loadingSlider) {
      loadingSlider->SetValue(bar);
      // Read back so that the label and the test for a full bar follow the value the slider really
      // holds.
      bar = loadingSlider->value();
    }
    core::SetText(loadingtext, LoadingLabel(bar));
    // Both must be ready: a fast load waits for the bar, and a slow one keeps the full bar
    // waiting. The loop then runs on until the load is done.
    if (load->progress() >= platform::SceneLoad::kHeldProgress && bar == 1.0f)
      load->SetAllowSceneActivation(true);
    co_await platform::NextFrame();
  }
}

}  // namespace menus
