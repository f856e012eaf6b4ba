#include "scenes/MainMenuPart.h"

#include <string_view>

#include "platform/scene/World.h"
#include "scenes/BuildList.h"
#include "scenes/ButtonClickSound.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

using menus::Sniper_MainMenu;
using platform::GameObject;
using platform::Rect;
using platform::Scene;

constexpr Rect kScreen{0, 0, 1280, 720};
constexpr std::string_view kStoreAppPage = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view kPublisherPage =
    "https://play.google.com/store/apps/developer?id=Field+Studio";

// One column of buttons down the middle under the title, the store and privacy
// buttons in a row at the foot.
Rect MainButtonRect(int row) {
  return {520, 520.0f - 54.0f * static_cast<float>(row), 240, 46};
}

Rect FootButtonRect(int slot) {
  return {330.0f + 220.0f * static_cast<float>(slot), 40, 200, 46};
}

GameObject& MainButton(Scene& scene, const char* name, GameObject& panel, Rect rect,
                       const char* caption, std::function<void()> onClick) {
  return MenuWidgets::Button(scene, name, panel, rect, caption, std::move(onClick)).gameObject();
}

void BuildTitle(Scene& scene, GameObject& panel) {
  platform::Text& title = MenuWidgets::Label(scene, "Title", panel, {240, 590, 800, 110}, "SNIPER");
  title.fontSize = 96;
  title.alignment = platform::TextAnchor::MiddleCenter;
  platform::Text& line =
      MenuWidgets::Label(scene, "Subtitle", panel, {240, 570, 800, 30}, "City contracts");
  line.alignment = platform::TextAnchor::MiddleCenter;
}

void BuildMainPanel(Scene& scene, MainMenuPart& part) {
  Sniper_MainMenu& menu = *part.menu;
  // Clear, so that the backdrop shows; nothing lies under it to keep presses from.
  GameObject& panel = MenuWidgets::Area(scene, "MainMenuPanel", *part.canvas, kScreen);
  part.mainPanel = &panel;
  menu.MainMenuPanel = panel;
  BuildTitle(scene, panel);
  const auto call = [&menu](void (Sniper_MainMenu::*operation)()) {
    return MenuWidgets::Call(menu, operation);
  };
  platform::World& world = scene.world();
  const auto load = [&world](int buildIndex) {
    return [&world, buildIndex] { world.LoadScene(buildIndex); };
  };
  menu.Playbtn = MainButton(scene, "Playbtn", panel, MainButtonRect(0), "Play",
                            call(&Sniper_MainMenu::OnPlayButtonClicked));
  // Continue shows the loading panel; the stored level then loads behind the progress bar.
  MainButton(scene, "ContinueBtn", panel, MainButtonRect(1), "Continue",
             [continueGame = call(&Sniper_MainMenu::OnClickContinue),
              start = call(&Sniper_MainMenu::OnOK)] {
               continueGame();
               start();
             });
  MainButton(scene, "NewGameBtn", panel, MainButtonRect(2), "New game",
             call(&Sniper_MainMenu::OnClickNewGame));
  MainButton(scene, "MissionsBtn", panel, MainButtonRect(3), "Missions",
             load(BuildList::kMissionChoice));
  MainButton(scene, "ArmouryBtn", panel, MainButtonRect(4), "Armoury", load(BuildList::kArmoury));
  MainButton(scene, "PlayerBtn", panel, MainButtonRect(5), "Player",
             call(&Sniper_MainMenu::ChangePlayer));
  MainButton(scene, "ResetBtn", panel, MainButtonRect(6), "Reset", call(&Sniper_MainMenu::OnReset));
  menu.ExitBtn =
      MainButton(scene, "ExitBtn", panel, MainButtonRect(7), "Exit", call(&Sniper_MainMenu::OnExit));
  menu.RateBtn = MainButton(scene, "RateBtn", panel, FootButtonRect(0), "Rate",
                            call(&Sniper_MainMenu::OnRateButtonClicked));
  menu.Morebtn = MainButton(scene, "Morebtn", panel, FootButtonRect(1), "More games",
                            call(&Sniper_MainMenu::OnMoreButtonClicked));
  menu.PrivacyBtn = MainButton(scene, "PrivacyBtn", panel, FootButtonRect(2), "Privacy",
                               call(&Sniper_MainMenu::OnClickPrivacy));
}

void BuildSidePanels(Scene& scene, MainMenuPart& part) {
  Sniper_MainMenu& menu = *part.menu;
  part.playPanel = &MenuWidgets::Panel(scene, "PlayPanel", *part.canvas, kScreen, false);
  menu.PlayPanel = *part.playPanel;
  MenuWidgets::Button(scene, "OkayBtn", *part.playPanel, {520, 100, 240, 56}, "OK",
                      MenuWidgets::Call(menu, &Sniper_MainMenu::OnOkay));

  part.levelSelection =
      BuildLevelSelectionPart(scene, *part.canvas, MenuWidgets::Call(menu, &Sniper_MainMenu::OnOK),
                              MenuWidgets::Call(menu, &Sniper_MainMenu::OnBackToMain));
  menu.LevelSelection = *part.levelSelection.panel;

  part.privacyPanel =
      &MenuWidgets::Panel(scene, "PrivacySubPanel", *part.canvas, {240, 100, 800, 520}, false);
  menu.PrivacySubPanel = *part.privacyPanel;
  MenuWidgets::Button(scene, "CrossBtn", *part.privacyPanel, {720, 440, 64, 64}, "X",
                      MenuWidgets::Call(menu, &Sniper_MainMenu::OnClickCross));

  part.exitPanel =
      &MenuWidgets::Panel(scene, "ExitPanel", *part.canvas, {340, 220, 600, 280}, false);
  menu.ExitPanel = *part.exitPanel;
  MenuWidgets::Label(scene, "ExitQuestion", *part.exitPanel, {40, 180, 520, 60}, "Quit the game?");
  MenuWidgets::Button(scene, "YesBtn", *part.exitPanel, {60, 40, 200, 70}, "Yes",
                      MenuWidgets::Call(menu, &Sniper_MainMenu::OnClickYes));
  MenuWidgets::Button(scene, "NoBtn", *part.exitPanel, {340, 40, 200, 70}, "No",
                      MenuWidgets::Call(menu, &Sniper_MainMenu::OnClickNo));
}

// Last, so that it covers every other panel.
void BuildLoadingPanel(Scene& scene, MainMenuPart& part) {
  Sniper_MainMenu& menu = *part.menu;
  part.loading = &MenuWidgets::Panel(scene, "loading", *part.canvas, kScreen, false);
  menu.loading = *part.loading;
  part.loadingSlider =
      &MenuWidgets::Area(scene, "loadingSlider", *part.loading, {240, 200, 800, 30})
           .AddComponent<platform::Slider>();
  part.loadingSlider->interactable = false;
  menu.loadingSlider = *part.loadingSlider;
  part.loadingText = &MenuWidgets::Label(scene, "loadingtext", *part.loading, {540, 140, 200, 50},
                                         Sniper_MainMenu::LoadingLabel(0));
  menu.loadingtext = *part.loadingText;
}

}  // namespace

MainMenuSettings MainMenuSettings::ForApp(const platform::AppIdentity& app) {
  return {std::string(kStoreAppPage) + app.packageId(), std::string(kPublisherPage)};
}

MainMenuPart BuildMainMenuPart(Scene& scene, const MainMenuSettings& settings) {
  MainMenuPart part;
  BuildButtonClickSound(scene);
  part.menu = &scene.CreateObject("MainMenu").AddComponent<Sniper_MainMenu>();
  part.menu->StoreListingUrl = settings.StoreListingUrl;
  part.menu->PublisherPageUrl = settings.PublisherPageUrl;
  part.canvas = &MenuWidgets::Canvas(scene, "MenuCanvas");
  MenuArt::AddBackdrop(scene, *part.canvas);
  BuildMainPanel(scene, part);
  BuildSidePanels(scene, part);
  BuildLoadingPanel(scene, part);
  return part;
}

}  // namespace scenes
