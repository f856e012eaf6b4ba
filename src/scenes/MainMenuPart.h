#pragma once

#include <string>

#include "menus/Sniper_MainMenu.h"
#include "platform/device/AppIdentity.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/LevelSelectionPart.h"

namespace scenes {

/// What the build sets on the main menu: the two store pages.
struct MainMenuSettings {
  std::string StoreListingUrl;
  std::string PublisherPageUrl;

  /// The store pages of this app, by its package id, and of its publisher.
  static MainMenuSettings ForApp(const platform::AppIdentity& app);
};

/// The main-menu screen: the menu controller "MainMenu", the click sound, and
/// on the canvas "MenuCanvas" (over the menus' backdrop) the panels named as the
/// menu's fields ("MainMenuPanel", "PlayPanel", "LevelSelection",
/// "PrivacySubPanel", "ExitPanel", "loading"), the main panel's title and buttons
/// ("Playbtn", "ContinueBtn", "NewGameBtn", "MissionsBtn" and "ArmouryBtn", which
/// load the mission choice and the armoury by build index, "PlayerBtn",
/// "ResetBtn", "ExitBtn", and at the foot "RateBtn", "Morebtn", "PrivacyBtn"),
/// "OkayBtn" on the play panel, "YesBtn" and "NoBtn" on the quit question,
/// "CrossBtn" on the privacy panel, and the bar "loadingSlider" with its label
/// "loadingtext". Continue shows the loading panel and then starts the stored level
/// the way the level selection's start button does, behind the progress bar.
struct MainMenuPart {
  menus::Sniper_MainMenu* menu = nullptr;
  LevelSelectionPart levelSelection;
  platform::GameObject* canvas = nullptr;
  platform::GameObject* mainPanel = nullptr;
  platform::GameObject* playPanel = nullptr;
  platform::GameObject* exitPanel = nullptr;
  platform::GameObject* privacyPanel = nullptr;
  platform::GameObject* loading = nullptr;
  platform::Slider* loadingSlider = nullptr;
  platform::Text* loadingText = nullptr;
};

/// Builds the screen at the root of the scene.
MainMenuPart BuildMainMenuPart(platform::Scene& scene, const MainMenuSettings& settings);

}  // namespace scenes
