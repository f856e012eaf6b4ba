#include "play/Ui_Dialogs.h"

#include <string>

#include "armoury/Guns_Selection.h"
#include "core/AddToStored.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "core/SceneRefs.h"
#include "levels/Levels_Controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/device/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace play {

using core::GlobalScripts;
using core::ProgressKeys;
using platform::ComponentOperations;

const ComponentOperations& Ui_Dialogs::Operations() const {
  static const ComponentOperations table{
      // Scene events (head and body hits, a level timer) reach these by name.
      {ComponentOperations::Op("text_off", &Ui_Dialogs::text_off),
       ComponentOperations::Op("HeadShotScore", &Ui_Dialogs::HeadShotScore),
       ComponentOperations::Op("BodyShotScore", &Ui_Dialogs::BodyShotScore),
       ComponentOperations::Op("Dia_TimesUp", &Ui_Dialogs::Dia_TimesUp)},
      &Component::Operations()};
  return table;
}

void Ui_Dialogs::Awake() {
  instance = this;
  // The shot money always starts from zero with a newly loaded level.
  platform::SettingsStore& store = Service<platform::SettingsStore>();
  store.SetInt(ProgressKeys::Body, 0);
  store.SetInt(ProgressKeys::Head, 0);
  ShowChosenGun(GunsModel, "GunsModel");
  ShowChosenGun(DummyGuns, "DummyGuns");
}

void Ui_Dialogs::Start() {
  isGameOver = false;
  diaCalled = false;
  levelStart = false;
  rateUsFlag = false;
}

void Ui_Dialogs::HeadShotScore() {
  ShotScore("HEAD SHOT", ProgressKeys::Head, kHeadShotCash);
}

void Ui_Dialogs::BodyShotScore() {
  ShotScore("BODY SHOT", ProgressKeys::Body, kBodyShotCash);
}

void Ui_Dialogs::text_off() {
  core::SetActive(hitText, false);
  core::SetActive(ScoreText, false);
}

void Ui_Dialogs::Dia_Success() {
  platform::SettingsStore& store = Service<platform::SettingsStore>();
  const int body = store.GetInt(ProgressKeys::Body);
  const int head = store.GetInt(ProgressKeys::Head);
  core::SetText(Bodytext, std::to_string(body));
  core::SetText(Headtext, std::to_string(head));
  MissionCount = world().random().Range(kMissionBonusMin, kMissionBonusMax);
  core::SetText(MissionScore, std::to_string(MissionCount));
  TotalLevelScoreCount = core::SaturatingAdd(core::SaturatingAdd(body, head), MissionCount);
  core::SetText(TotalLevelScore, std::to_string(TotalLevelScoreCount));
  isGameOver = true;
  SuccessCount = core::AddToStored(store, ProgressKeys::cashin, TotalLevelScoreCount);
  HideLevelEnemies();
  core::SetActive(successPanel, true);
  AdvanceLevel();
  core::SetActive(PauseBtn, false);
  rateUsFlag = false;
  world().time().SetTimeScale(0);
}

void Ui_Dialogs::Dia_Failed() {
  HideLevelEnemies();
  if (diaCalled) return;
  diaCalled = true;
  isGameOver = true;
  core::SetActive(GameControls, false);
  ClearUI();
  core::SetActive(failedPanel, true);
  core::SetActive(PauseBtn, false);
  world().time().SetTimeScale(0);
}

void Ui_Dialogs::Dia_TimesUp() {
  Service<platform::SettingsStore>().SetInt(ProgressKeys::InventoryStoredToLoad, 0);
  StopAllRoutines();
  world().time().SetTimeScale(0);
  core::SetActive(GameControls, false);
  core::SetActive(PauseBtn, false);
  ClearUI();
  core::SetActive(failedPanel, true);
}

void Ui_Dialogs::Dia_Paused() {
  PlayButtonSound();
  world().time().SetTimeScale(0);
  core::SetActive(GameControls, false);
  core::SetActive(pausedPanel, true);
  ClearUI();
}

void Ui_Dialogs::Dia_Resume() {
  PlayButtonSound();
  core::SetActive(PauseBtn, true);
  ShowUI();
  core::SetActive(GameControls, true);
  core::SetActive(pausedPanel, false);
}

void Ui_Dialogs::Dia_Restart_Custom() {
  if (platform::Camera* main = platform::Camera::Main(world())) {
    if (auto* sound = main->gameObject().GetComponent<platform::AudioSource>()) sound->Stop();
  }
  if (auto* own = gameObject().GetComponent<platform::AudioSource>()) own->Stop();
  core::SetActive(failedPanel, false);
  if (GameControls) ShowUI();
  core::SetActive(PauseBtn, true);
  world().time().SetTimeScale(1);
}

void Ui_Dialogs::Dia_Rate() {
  core::SetActive(RateUsPanel, true);
}

void Ui_Dialogs::Btn_Restart() {
  Service<platform::SettingsStore>().SetInt(ProgressKeys::InventoryStoredToLoad, 0);
  world().time().SetTimeScale(1);
}

void Ui_Dialogs::Btn_Next() {
  PlayButtonSound();
  world().time().SetTimeScale(1);
  core::SetActive(PauseBtn, true);
  core::SetActive(successPanel, false);
}

void Ui_Dialogs::Btn_Resume() {
  PlayButtonSound();
  core::SetActive(PauseBtn, true);
  world().time().SetTimeScale(1);
  ShowUI();
  platform::GameObject* mainCamera = world().FindWithTag("MainCamera");
  if (!mainCamera) return;
  if (auto* sound = mainCamera->GetComponent<platform::AudioSource>()) sound->Play();
}

void Ui_Dialogs::ClearUI() {
  if (mobileControls) mobileControls->SetEnabled(false);
  core::SetActive(GameControls, false);
}

void Ui_Dialogs::ShowUI() {
  if (mobileControls) mobileControls->SetEnabled(true);
  core::SetActive(PauseBtn, true);
}

// Scene buttons that have nothing to do in this game.
void Ui_Dialogs::Btn_Main() {
}
void Ui_Dialogs::PlayGame() {
}
void Ui_Dialogs::HideBanner() {
}
void Ui_Dialogs::ShowAdd() {
}

void Ui_Dialogs::ShotScore(std::string_view label, std::string_view moneyKey, int cash) {
  core::SetActive(hitText, true);
  core::SetActive(ScoreText, true);
  SetTextOn(hitText, std::string(label));
  SetTextOn(ScoreText, "$" + std::to_string(cash));
  core::AddToStored(Service<platform::SettingsStore>(), moneyKey, cash);
  // A second hit does not extend the first one's delay: it hides both.
  CallLater("text_off", kHitFeedbackSeconds);
}

void Ui_Dialogs::AdvanceLevel() {
  const int next = ++GlobalScripts::CurrLevelIndex;
  platform::Log::Write("current level" + std::to_string(next));
  platform::SettingsStore& store = Service<platform::SettingsStore>();
  store.SetInt(ProgressKeys::CurrentMission, next);
  // Only ever raised, to one past the level that comes next.
  if (next >= store.GetInt(ProgressKeys::Tank1)) store.SetInt(ProgressKeys::Tank1, next + 1);
}

void Ui_Dialogs::HideLevelEnemies() {
  if (levels::Levels_Controller* setup = levels::Levels_Controller::instance.Get()) {
    core::SetActiveAt(setup->EnemyinLevels, GlobalScripts::CurrLevelIndex, "EnemyinLevels", false);
  }
}

void Ui_Dialogs::PlayButtonSound() {
  auto* source = gameObject().GetComponent<platform::AudioSource>();
  if (source && buttonSound) source->PlayOneShot(buttonSound);
}

void Ui_Dialogs::ShowChosenGun(const std::vector<platform::Ref<platform::GameObject>>& models,
                               std::string_view listName) {
  core::SetActiveAll(models, false);
  core::SetActiveAt(models, armoury::Guns_Selection::g_no, listName, true);
}

void Ui_Dialogs::SetTextOn(const platform::Ref<platform::GameObject>& holder, std::string text) {
  if (holder) core::SetText(holder->GetComponent<platform::Text>(), std::move(text));
}

}  // namespace play
