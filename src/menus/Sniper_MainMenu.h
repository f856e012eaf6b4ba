#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace menus {

/// The main-menu scene's controller: its panels, new game, continue and
/// reset, the quit question, the privacy panel, the two store pages, and the
/// way out to the gameplay scene, blocking or behind a progress bar.
class Sniper_MainMenu : public platform::Cloneable<Sniper_MainMenu> {
 public:
  /// Levels the menus can start: stored level indices outside 0 to 39 are not one.
  static constexpr std::int32_t kLevelCount = 40;
  /// The gameplay scene of the blocking loads.
  static constexpr int kGameBuildIndex = 5;
  /// The gameplay scene of the load behind the bar.
  static constexpr std::string_view kBackgroundScene = "My_Game";
  /// Share of the bar filled per second of game time: it always runs 10 s.
  static constexpr float kBarPerSecond = 0.1f;

  static inline platform::Ref<Sniper_MainMenu> instance;

  // Scene-set fields
  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::GameObject> PlayPanel;
  platform::Ref<platform::GameObject> ExitPanel;
  platform::Ref<platform::GameObject> MainMenuPanel;
  platform::Ref<platform::GameObject> LevelSelection;
  platform::Ref<platform::GameObject> PrivacySubPanel;
  platform::Ref<platform::GameObject> Playbtn;
  platform::Ref<platform::GameObject> RateBtn;
  platform::Ref<platform::GameObject> Morebtn;
  platform::Ref<platform::GameObject> ExitBtn;
  platform::Ref<platform::GameObject> PrivacyBtn;
  platform::Ref<platform::Slider> loadingSlider;
  platform::Ref<platform::Text> loadingtext;
  /// This app's page on the store's web site; a setting of the build.
  std::string StoreListingUrl;
  /// The publisher's page on the same site; a setting of the build.
  std::string PublisherPageUrl;

  /// The bar's label for a bar value from 0 to 1: the whole percent, never decimals.
  static std::string LoadingLabel(float barValue);

  // Panels
  void ChangePlayer();
  void OnOkay();
  void OnPlayButtonClicked();
  void OnBackToMain();
  void OnExit();
  void OnClickNo();
  void OnClickPrivacy();
  void OnClickCross();

  // Store pages and quitting
  void OnRateButtonClicked();
  void OnMoreButtonClicked();
  void OnClickYes();

  // Progress
  /// Shows the loading panel only; what loads after it is wired in the scene.
  void OnClickContinue();
  /// Back to level 0 and straight into the game, without the bar.
  void OnClickNewGame();
  /// Back to level 0; the menu stays.
  void OnReset();

  // Leaving the menu
  void startScene();
  void LoadTheScene();
  /// The chosen level's confirm: the background load behind the bar.
  void OnOK();

 private:
  void Awake() override;

  /// The background load of the gameplay scene, released once the bar is full.
  platform::Routine LoadScene();
  /// The stored level to continue from, or 0 when it is no level.
  std::int32_t StoredLevel() const;
  void ShowMainButtons(bool shown);
  void ResetProgress();
};

}  // namespace menus
