#pragma once

#include <cstdint>
#include <string_view>

#include "core/GameStates.h"
#include "levels/LevelIntro.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace levels {
class Levels_Controller;
}

namespace play {

/// The gameplay scene's level flow controller: runs one level from the play
/// button to the moment the player leaves it. It shows no panel itself; the
/// dialogs do.
class Ui_Manager : public platform::Cloneable<Ui_Manager> {
 public:
  /// Indices above this, the last of the four missions' levels, wrap to level 0 on
  /// the next-level button.
  static constexpr int kLastWrappedLevel = 39;
  static constexpr float kSuccessDialogDelay = 3.0f;
  static constexpr float kDelayedSuccessDelay = 5.0f;
  /// The levels whose delayed success may offer the rating prompt first.
  static constexpr int kFirstRatingLevel = 2;
  static constexpr int kSecondRatingLevel = 5;
  static constexpr int kMainMenuScene = 1;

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
  /// Unused; kept as the scene sets it.
  platform::Ref<levels::LevelIntro> onstart;
  std::int32_t CountDeadAI = 0;
  platform::Ref<platform::Text> Failed;
  platform::Ref<platform::Text> OnSuccesTxt;
  platform::Ref<platform::Text> GamePlayStartTxt;
  platform::Ref<platform::Text> MC;
  platform::Ref<platform::Text> failedText;  // whatever fails the level writes its reason here
  std::int32_t Mykill = 0;
  platform::Ref<platform::Slider> mySlider;
  platform::Ref<platform::GameObject> Tutorial;
  platform::Ref<platform::GameObject> ContinueBtn;
  bool once = false;

  /// The operations its delayed calls name.
  const platform::ComponentOperations& Operations() const override;

  // Level start
  /// The intro has finished: show the play button.
  void StartPlay();
  /// Play button: hide the intro objects and start play.
  void StartGame();
  /// Time back to normal, the level's enemies on and the player placed.
  void StartTheGamePlay();

  // End of the level
  /// The level is lost: the failure panel.
  void OnFail();
  /// The level is won: the success text, the unlock, the success dialog 3 s later.
  void OnSuccess();
  /// Opens the success dialog.
  void SuccesFunctionCall();
  /// The last objective was met by an outside signal: 5 s later success, or the rating prompt.
  void OnSuccessAfter();
  /// As above on the last level record: with `NoNext` the player stays on this level.
  void OnSuccessAfter(bool NoNext);
  /// Opens the rating prompt.
  void OnSuccessRate();
  /// Rating prompt: the player rates; the success dialog opens at once.
  void OnRated();
  /// Rating prompt: the player puts it off; the usual success follows.
  void OnLater();

  // Buttons
  /// Stops time and opens the pause panel.
  void OnTapPause();
  /// Normal time, whatever it was before the pause.
  void OnTapResume();
  /// Restart from the pause panel: reloads the level.
  void OnTapRestart();
  /// Restart from the failure panel: in place on the first level's later objectives, else a reload.
  void RestartOnFail();
  /// Restart from the success panel: the level just won again.
  void OnTapRestartAfterSuccess();
  /// Back to the main menu.
  void OnTapMain();
  /// Next level: indices above 28 wrap to 0, then the scene reloads.
  void OnTapNext();
  /// Closes the in-level panel and resumes.
  void closeCAdds();
  /// Shows the tutorial panel.
  void TutorialPlay();
  /// Does nothing; kept for the scene button bound to it.
  void ShowAltAdds();

 private:
  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

  /// The level setup on Missionhandler, or null.
  levels::Levels_Controller* LevelSetup() const;
  /// Winning a level at or beyond "Unlocked" opens one more.
  void UnlockPlayedLevel();
  /// What the delayed success calls: the rating prompt at levels 2 and 5 while it is due.
  std::string_view SuccessOrRatingPrompt() const;
  void HideControlsForResult();
  void ReloadLevel();
};

}  // namespace play
