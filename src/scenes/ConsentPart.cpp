#include "scenes/ConsentPart.h"

#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

using consent::AdsConsentFirstController;
constexpr platform::Rect kScreen{0, 0, 1280, 720};
constexpr platform::Rect kAgreeRect{540, 60, 200, 56};
constexpr platform::Rect kBoxRect{340, 160, 60, 60};

}  // namespace

ConsentPart BuildConsentPart(platform::Scene& scene) {
  ConsentPart part;
  auto& controller =
      scene.CreateObject("AdsConsentFirstController").AddComponent<AdsConsentFirstController>();
  part.controller = &controller;
  platform::GameObject& canvas = MenuWidgets::Canvas(scene, "ConsentCanvas");
  part.splash = &MenuWidgets::Panel(scene, "UserSplash", canvas, kScreen);
  part.untickPanel = &MenuWidgets::Panel(scene, "consentad_untickpanel", canvas, kScreen, false);
  MenuWidgets::Button(scene, "TickBtn", *part.untickPanel, kBoxRect, "[ ]",
                      MenuWidgets::Call(controller, &AdsConsentFirstController::On_tickbutton));
  part.tickPanel = &MenuWidgets::Panel(scene, "consenttad_tickpanel", canvas, kScreen, false);
  MenuWidgets::Button(scene, "UntickBtn", *part.tickPanel, kBoxRect, "[x]",
                      MenuWidgets::Call(controller, &AdsConsentFirstController::On_Untickbutton));
  MenuWidgets::Button(
      scene, "ConsentOkBtn", *part.tickPanel, kAgreeRect, "I agree",
      MenuWidgets::Call(controller, &AdsConsentFirstController::On_consentokbutton));
  controller.UserSplash = *part.splash;
  controller.consentad_untickpanel = *part.untickPanel;
  controller.consenttad_tickpanel = *part.tickPanel;
  return part;
}

}  // namespace scenes
