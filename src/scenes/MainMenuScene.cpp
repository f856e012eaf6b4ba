/*
 * Puts the main menu scene together from parts built elsewhere and fills its privacy panel with
 * the policy text and a button that withdraws ad consent. Build makes the advertising objects
 * first, then the menu, whose returned privacyPanel receives the text and button, and the
 * promotion icon last.
 */
#include "scenes/MainMenuScene.h"

#include "consent/AdsConsentFirstController.h"
#include "menus/Privacy_PolicyUIText.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/SettingsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "promo/Quillmarlocal.h"
#include "scenes/AdsFacadePart.h"
#include "scenes/MainMenuPart.h"
#include "scenes/MenuWidgets.h"
#include "scenes/PromoIconPart.h"

namespace scenes {

namespace {

constexpr const char* kPrivacyText =
    "Sniper keeps your progress on this device only. Adverts are shown by our advertising "
    "partners; they are personalised only while you agree to it.";

// The publisher's privacy text, and the way to take the agreement back.
void FillPrivacyPanel(platform::Scene& scene, platform::GameObject& panel) {
  // Heights count from the panel's bottom edge: the text spans 110 to 490 and the button 30 to 86,
  // so they do not overlap.
  auto& text = MenuWidgets::Label(scene, "PrivacyText", panel, {30, 110, 660, 380}, kPrivacyText);
  panel.AddComponent<menus::Privacy_PolicyUIText>().privacyUI = {text};
  auto& store = scene.world().services().Get<platform::SettingsStore>();
  // The handler holds the store by reference, so the store must outlive the button.
  MenuWidgets::Button(scene, "WithdrawBtn", panel, {30, 30, 360, 56}, "Withdraw ad consent",
                      [&store] { consent::AdsConsentFirstController::StoreAnswer(store, 0); });
}

}  // namespace

void MainMenuScene::Build(platform::Scene& scene) {
  const auto& app = scene.world().services().Get<platform::AppIdentity>();
  BuildAdsFacadePart(scene);
  // Carries the promotion fetch on when the opening scene closed inside its window.
  BuildLoadAdIcon(scene.world());
  scene.CreateObject("Quillmarlocal").AddComponent<promo::Quillmarlocal>();
  const MainMenuPart menu = BuildMainMenuPart(scene, MainMenuSettings::ForApp(app));
  FillPrivacyPanel(scene, *menu.privacyPanel);
  BuildPromoIconPart(scene);
}

}  // namespace scenes
