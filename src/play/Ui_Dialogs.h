#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace play {

/// The gameplay scene's in-level panels (success, failure, pause, rating),
/// the hit feedback, the shot money of the level and the reward.
class Ui_Dialogs : public platform::Cloneable<Ui_Dialogs> {
 public:
  static constexpr float kHitFeedbackSeconds = 2.5f;
  static constexpr int kHeadShotCash = 100;
  static constexpr int kBodyShotCash = 50;
  static constexpr int kMissionBonusMin = 1500;  // inclusive
  static constexpr int kMissionBonusMax = 3500;  // exclusive

  static inline platform::Ref<Ui_Dialogs> instance;
  static inline bool rateUsFlag = false;
  static inline bool isGameOver = false;
  static inline bool ads = false;
  static inline std::int32_t kill = 0;

  // Scene-set fields
  platform::Ref<platform::GameObject> successPanel;
  platform::Ref<platform::GameObject> failedPanel;
  platform::Ref<platform::GameObject> pausedPanel;
  platform::Ref<platform::GameObject> RateUsPanel;
  platform::Ref<platform::GameObject> GameControls;
  platform::Ref<platform::GameObject> PauseBtn;
  platform::Ref<platform::GameObject> hitText;    // carries a Text
  platform::Ref<platform::GameObject> ScoreText;  // carries a Text
  platform::Ref<platform::Canvas> mobileControls;
  std::shared_ptr<const platform::AudioClip> lvlComplete;
  std::shared_ptr<const platform::AudioClip> lvlFail;
  std::shared_ptr<const platform::AudioClip> buttonSound;
  std::vector<platform::Ref<platform::GameObject>> GunsModel;
  std::vector<platform::Ref<platform::GameObject>> DummyGuns;
  /// The zoom read-out, written by the rifle.
  platform::Ref<platform::Text> ZoomText;
  platform::Ref<platform::Text> Bodytext;
  platform::Ref<platform::Text> Headtext;
  platform::Ref<platform::Text> MissionScore;
  platform::Ref<platform::Text> TotalLevelScore;

  // State
  bool diaCalled = false;  // the failure panel has opened in this level
  bool levelStart = false;
  std::int32_t SuccessCount = 0;
  std::int32_t MissionCount = 0;
  std::int32_t TotalLevelScoreCount = 0;

  const platform::ComponentOperations& Operations() const override;

  // Hit feedback and shot money
  void HeadShotScore();
  void BodyShotScore();
  void text_off();

  // Panels
  void Dia_Success();
  void Dia_Failed();
  void Dia_TimesUp();
  void Dia_Paused();
  void Dia_Resume();
  void Dia_Restart_Custom();
  void Dia_Rate();

  // Buttons
  void Btn_Restart();
  void Btn_Next();
  void Btn_Resume();
  void ClearUI();
  void ShowUI();
  void Btn_Main();
  void PlayGame();
  void HideBanner();
  void ShowAdd();

 private:
  void Awake() override;
  void Start() override;
};

}  // namespace play
