#include "play/Ui_Manager.h"

#include <string>

#include "core/AddToStored.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "core/SceneRefs.h"
#include "levels/Game_OBjectives_Handler.h"
#include "levels/Levels_Controller.h"
#include "platform/base/Log.h"
#include "platform/device/SettingsStore.h"
#include "platform/scene/World.h"
#include "play/Ui_Dialogs.h"

namespace play {

using core::GameStates;
using core::GlobalScripts;
using core::ProgressKeys;
using platform::ComponentOperations;

const ComponentOperations& Ui_Manager::Operations() const {
  static const ComponentOperations table{
      {ComponentOperations::Op("OnSuccess", &Ui_Manager::OnSuccess),
       ComponentOperations::Op("SuccesFunctionCall", &Ui_Manager::SuccesFunctionCall),
       ComponentOperations::Op("OnSuccessRate", &Ui_Manager::OnSuccessRate)},
      &Component::Operations()};
  return table;
}

void Ui_Manager::Awake() {
  instance = this;
}

void Ui_Manager::Start() {
  State = GameStates::None;
}

void Ui_Manager::OnApplicationQuit() {
  Service<platform::SettingsStore>().SetInt(ProgressKeys::InventoryStoredToLoad, 1);
}

// Level start

void Ui_Manager::StartPlay() {
  platform::Log::Write("start play");
  if (GlobalScripts::CurrLevelIndex == 0) State = GameStates::Start;
  core::SetActive(PlayButton, true);
}

void Ui_Manager::StartGame() {
  if (levels::Levels_Controller* setup = levels::Levels_Controller::instance.Get()) {
    const int index = GlobalScripts::CurrLevelIndex;
    core::SetActiveAt(setup->IntroLevels, index, "IntroLevels", false);
    core::SetActiveAt(setup->TextStatement, index, "TextStatement", false);
  }
  StartTheGamePlay();
  if (mySlider) mySlider->SetValue(0);
}

void Ui_Manager::StartTheGamePlay() {
  world().time().SetTimeScale(1);
  if (levels::Levels_Controller* setup = LevelSetup()) setup->selectlevel();
  GamePlayed = true;
  State = GameStates::Start;
}

// End of the level

void Ui_Manager::OnFail() {
  core::SetActive(GameControls, false);
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) dialogs->Dia_Failed();
  State = GameStates::Paused;
}

void Ui_Manager::OnSuccess() {
  State = GameStates::Paused;
  if (levels::Levels_Controller* setup = LevelSetup()) {
    core::SetText(OnSuccesTxt, setup->GetMissionText(GlobalScripts::CurrLevelIndex + 1));
  }
  UnlockPlayedLevel();
  CallLater("SuccesFunctionCall", kSuccessDialogDelay);
}

void Ui_Manager::SuccesFunctionCall() {
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) dialogs->Dia_Success();
}

void Ui_Manager::OnSuccessAfter() {
  HideControlsForResult();
  CallLater(SuccessOrRatingPrompt(), kDelayedSuccessDelay);
}

void Ui_Manager::OnSuccessAfter(bool NoNext) {
  // Dia_Success raises the index again, so the player stays on the level just played.
  if (NoNext) {
    --GlobalScripts::CurrLevelIndex;
    core::SetActive(ContinueBtn, true);
  }
  HideControlsForResult();
  CallLater("OnSuccess", kDelayedSuccessDelay);
}

void Ui_Manager::OnSuccessRate() {
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) dialogs->Dia_Rate();
}

void Ui_Manager::OnRated() {
  Ui_Dialogs::rateUsFlag = true;
  Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get();
  if (dialogs) core::SetActive(dialogs->RateUsPanel, false);
  Service<platform::SettingsStore>().SetInt(ProgressKeys::Rated, 1);
  // The rating page opens here once the advertising facade exists.

  // This path skips OnSuccess, yet the level just won must still open the next one.
  UnlockPlayedLevel();
  if (dialogs) dialogs->Dia_Success();
}

void Ui_Manager::OnLater() {
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) {
    core::SetActive(dialogs->RateUsPanel, false);
  }
  OnSuccess();
  core::AddToStored(Service<platform::SettingsStore>(), ProgressKeys::RateSeen, 1);
}

// Buttons

void Ui_Manager::OnTapPause() {
  core::SetActive(GameControls, false);
  world().time().SetTimeScale(0);
  State = GameStates::Paused;
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) dialogs->Dia_Paused();
}

void Ui_Manager::OnTapResume() {
  world().time().SetTimeScale(1);
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) dialogs->Dia_Resume();
  State = GameStates::Start;
}

void Ui_Manager::OnTapRestart() {
  world().time().SetTimeScale(1);
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) dialogs->Btn_Restart();
  ReloadLevel();
}

void Ui_Manager::RestartOnFail() {
  const levels::Game_OBjectives_Handler* objectives =
      levels::Game_OBjectives_Handler::instance.Get();
  const bool firstLevelPastItsFirstObjective =
      objectives && objectives->currentLevel == 0 &&
      (objectives->Progress == 1 || objectives->Progress == 2);
  if (!firstLevelPastItsFirstObjective) {
    OnTapRestart();
    return;
  }
  if (objectives->Progress == 1) platform::Log::Write("here");
  // The first level restarts in place: the tracker keeps its objective, and
  // the enemy group the failure hid stays hidden.
  Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get();
  if (dialogs) dialogs->Btn_Restart();
  core::SetActive(GameControls, false);
  if (dialogs) dialogs->Dia_Restart_Custom();
  world().time().SetTimeScale(1);
  State = GameStates::Start;
}

void Ui_Manager::OnTapRestartAfterSuccess() {
  // Undoes the advance of the success dialog.
  --GlobalScripts::CurrLevelIndex;
  Service<platform::SettingsStore>().SetInt(ProgressKeys::CurrentMission, GlobalScripts::CurrLevelIndex);
  OnTapRestart();
}

void Ui_Manager::OnTapMain() {
  world().LoadScene(kMainMenuScene);
  world().time().SetTimeScale(1);
}

void Ui_Manager::OnTapNext() {
  core::SetActive(PlayButton, false);
  core::SetActive(player, false);
  core::SetActive(PauseBtn, true);
  core::SetActive(GameControls, false);
  platform::Log::Write("next_0");
  if (GlobalScripts::CurrLevelIndex > kLastWrappedLevel) GlobalScripts::CurrLevelIndex = 0;
  CountDeadAI = 0;
  if (levels::Levels_Controller* setup = LevelSetup()) setup->selectlevelstart();
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) {
    core::SetActive(dialogs->successPanel, false);
  }
  // No time-scale write here: the reloaded level setup sets 1.
  ReloadLevel();
}

void Ui_Manager::closeCAdds() {
  Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get();
  if (dialogs && dialogs->mobileControls) dialogs->mobileControls->SetEnabled(true);
  core::SetActive(GameControls, true);
  core::SetActive(CAdd, false);
  if (dialogs) core::SetActive(dialogs->PauseBtn, true);
  world().time().SetTimeScale(1);
}

void Ui_Manager::TutorialPlay() {
  core::SetActive(Tutorial, true);
}

void Ui_Manager::ShowAltAdds() {
}

// Helpers

levels::Levels_Controller* Ui_Manager::LevelSetup() const {
  return Missionhandler ? Missionhandler->GetComponent<levels::Levels_Controller>() : nullptr;
}

void Ui_Manager::UnlockPlayedLevel() {
  platform::SettingsStore& store = Service<platform::SettingsStore>();
  const int unlocked = store.GetInt(ProgressKeys::Unlocked);
  if (GlobalScripts::CurrLevelIndex >= unlocked) store.SetInt(ProgressKeys::Unlocked, unlocked + 1);
}

std::string_view Ui_Manager::SuccessOrRatingPrompt() const {
  const platform::SettingsStore& store = Service<platform::SettingsStore>();
  const int seen = store.GetInt(ProgressKeys::RateSeen);
  const bool rated = store.GetInt(ProgressKeys::Rated) == 1;
  switch (GlobalScripts::CurrLevelIndex) {
    case kFirstRatingLevel:
      if (seen >= 2 || rated) return "OnSuccess";
      platform::Log::Write("rateShow");
      return "OnSuccessRate";
    case kSecondRatingLevel:
      return seen > 1 || rated ? "OnSuccess" : "OnSuccessRate";
    default:
      return "OnSuccess";
  }
}

void Ui_Manager::HideControlsForResult() {
  core::SetActive(GameControls, false);
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) core::SetActive(dialogs->PauseBtn, false);
}

void Ui_Manager::ReloadLevel() {
  world().LoadScene(world().activeScene().name());
}

}  // namespace play
