#pragma once

#include <cstdint>

#include "core/GameStates.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Transform.h"

namespace play {

/// The gameplay scene's level flow controller: runs one level from the play
/// button to the moment the player leaves it. It shows no panel itself; the
/// dialogs do.
class Ui_Manager : public platform::Cloneable<Ui_Manager> {
 public:
  /// Indices above this wrap to level 0 on the next-level button.
  static constexpr int kLastWrappedLevel = 28;
  static constexpr float kSuccessDialogDelay = 3.0f;
  static constexpr float kDelayedSuccessDelay = 5.0f;

  static inline platform::Ref<Ui_Manager> instance;

  core::GameStates State = core::GameStates::None;

  // Scene-set fields
  platform::Ref<platform::GameObject> CAdd;
  float TimeDelay = 0;
  bool GamePlayed = false;
  float time = 0;
  /// Carries the Levels_Controller that starts and advances levels.
  platform::Ref<platform::GameObject> Missionhandler;
  platform::Ref<platform::GameObject> PlayButton;
  platform::Ref<platform::GameObject> PauseBtn;
  platform::Ref<platform::GameObject> obj1;
  platform::Ref<platform::GameObject> obj2;
  platform::Ref<platform::Transform> position1;
  platform::Ref<platform::GameObject> GameControls;
  platform::Ref<platform::GameObject> player;
  platform::Ref<platform::Component> onstart;
  std::int32_t CountDeadAI = 0;
  platform::Ref<platform::Text> Failed;
  platform::Ref<platform::Text> OnSuccesTxt;
  platform::Ref<platform::Text> GamePlayStartTxt;
  platform::Ref<platform::Text> MC;
  platform::Ref<platform::Text> failedText;  // the failing Part writes the reason here
  std::int32_t Mykill = 0;
  platform::Ref<platform::Slider> mySlider;
  platform::Ref<platform::GameObject> Tutorial;
  platform::Ref<platform::GameObject> ContinueBtn;
  bool once = false;

  const platform::ComponentOperations& Operations() const override;

  // Level start
  /// The intro has finished: show the play button.
  void StartPlay();
  /// Play button: hide the intro objects and start play.
  void StartGame();
  void StartTheGamePlay();

  // End of the level
  void OnFail();
  void OnSuccess();
  void SuccesFunctionCall();
  /// The last objective was met by an outside signal: success, or first the rating prompt.
  void OnSuccessAfter();
  void OnSuccessAfter(bool NoNext);
  void OnSuccessRate();
  void OnRated();
  void OnLater();

  // Buttons
  void OnTapPause();
  void OnTapResume();
  void OnTapRestart();
  void RestartOnFail();
  void OnTapRestartAfterSuccess();
  void OnTapMain();
  void OnTapNext();
  void closeCAdds();
  void TutorialPlay();
  void ShowAltAdds();

 private:
  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
};

}  // namespace play
