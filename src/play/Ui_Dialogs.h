#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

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

  /// text_off, for its delayed call.
  const platform::ComponentOperations& Operations() const override;

  // Hit feedback and shot money
  /// "HEAD SHOT" for 2.5 s and $100 more in "Head".
  void HeadShotScore();
  /// "BODY SHOT" for 2.5 s and $50 more in "Body".
  void BodyShotScore();
  /// Hides the hit feedback.
  void text_off();

  // Panels
  /// Pays the reward, advances the level index and opens the success panel.
  void Dia_Success();
  /// Hides the level's enemies and opens the failure panel, once per level.
  void Dia_Failed();
  /// Opens the failure panel for an expired timer, whatever was reported before.
  void Dia_TimesUp();
  /// Opens the pause panel and stops time.
  void Dia_Paused();
  /// Closes the pause panel and brings the controls back.
  void Dia_Resume();
  /// Closes the failure panel for a restart in place.
  void Dia_Restart_Custom();
  /// Opens the rating prompt.
  void Dia_Rate();

  // Buttons
  /// Clears the quit-during-level mark and restarts time.
  void Btn_Restart();
  /// Closes the success panel.
  void Btn_Next();
  /// Resumes play and the main camera's sound.
  void Btn_Resume();
  /// Hides the touch controls and the control overlay.
  void ClearUI();
  /// Shows the touch controls and the pause button.
  void ShowUI();
  /// These four do nothing; kept for the scene buttons bound to them.
  void Btn_Main();
  void PlayGame();
  void HideBanner();
  void ShowAdd();

 private:
  void Awake() override;
  void Start() override;

  void ShotScore(std::string_view label, std::string_view moneyKey, int cash);
  /// The next level index, stored, and "Tank1" raised to reach it.
  void AdvanceLevel();
  void HideLevelEnemies();
  void PlayButtonSound();
  /// Exactly the chosen gun's entry shows.
  static void ShowChosenGun(const std::vector<platform::Ref<platform::GameObject>>& models,
                            std::string_view listName);
  static void SetTextOn(const platform::Ref<platform::GameObject>& holder, std::string text);
};

}  // namespace play
