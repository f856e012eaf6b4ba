#include "scenes/ConsentPart.h"

#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

using consent::AdsConsentFirstController;
constexpr platform::Rect kScreen{0, 0, 1280, 720};
constexpr platform::Rect kAgreeRect{540, 60, 200, 56};
constexpr platform::Rect kBoxRect{340, 160, 60, 60};
constexpr platform::Rect kTitleRect{340, 520, 600, 60};
constexpr platform::Rect kBodyRect{340, 250, 600, 250};
constexpr platform::Rect kBoxLabelRect{420, 160, 520, 60};

constexpr const char* kConsentText =
    "Sniper is free to play because it shows adverts. With your agreement our advertising "
    "partners may use an advertising id and your device's data to choose adverts for you. "
    "You can withdraw your agreement at any time from the privacy panel of the menu.";

// The words of the consent: the same on both panels, only the box differs.
void ConsentWords(platform::Scene& scene, platform::GameObject& panel) {
  MenuWidgets::Label(scene, "Title", panel, kTitleRect, "Before you play").fontSize = 36;
  MenuWidgets::Label(scene, "Body", panel, kBodyRect, kConsentText);
  MenuWidgets::Label(scene, "BoxLabel", panel, kBoxLabelRect,
                     "I agree to personalised adverts and the privacy policy")
      .alignment = platform::TextAnchor::MiddleLeft;
}

}  // namespace

ConsentPart BuildConsentPart(platform::Scene& scene) {
  ConsentPart part;
  auto& controller =
      scene.CreateObject("AdsConsentFirstController").AddComponent<AdsConsentFirstController>();
  part.controller = &controller;
  platform::GameObject& canvas = MenuWidgets::Canvas(scene, "ConsentCanvas");
  part.splash = &MenuWidgets::Panel(scene, "UserSplash", canvas, kScreen);
  platform::Text& title = MenuWidgets::Label(scene, "Title", *part.splash, kScreen, "SNIPER");
  title.fontSize = 96;
  title.alignment = platform::TextAnchor::MiddleCenter;
  part.untickPanel = &MenuWidgets::Panel(scene, "consentad_untickpanel", canvas, kScreen, false);
  ConsentWords(scene, *part.untickPanel);
  MenuWidgets::Button(scene, "TickBtn", *part.untickPanel, kBoxRect, "[ ]",
                      MenuWidgets::Call(controller, &AdsConsentFirstController::On_tickbutton));
  part.tickPanel = &MenuWidgets::Panel(scene, "consenttad_tickpanel", canvas, kScreen, false);
  ConsentWords(scene, *part.tickPanel);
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
