#include "scenes/PromoPanelsPart.h"

#include "menus/MoreGames.h"
#include "menus/RateUS.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

PromoPanelsPart BuildPromoPanelsPart(platform::Scene& scene) {
  using menus::privacypolicy;
  PromoPanelsPart part;
  platform::GameObject& canvas = MenuWidgets::Canvas(scene, "PromoCanvas");
  MenuWidgets::Button(scene, "RateUSBtn", canvas, {20, 20, 200, 56}, "Rate us", {})
      .gameObject()
      .AddComponent<menus::RateUS>();
  MenuWidgets::Button(scene, "MoreGamesBtn", canvas, {240, 20, 200, 56}, "More games", {})
      .gameObject()
      .AddComponent<menus::MoreGames>();
  part.privacy = &scene.CreateObject("PrivacyPolicy").AddComponent<privacypolicy>();
  part.privacyButton =
      &MenuWidgets::Button(scene, "PrivacyBtn", canvas, {460, 20, 200, 56}, "Privacy",
                           MenuWidgets::Call(*part.privacy, &privacypolicy::OnPrivacyButtonClicked))
           .gameObject();
  part.scrollview =
      &MenuWidgets::Panel(scene, "PrivacyScroll", canvas, {140, 100, 1000, 560}, false);
  part.privacyLabel = &MenuWidgets::Label(scene, "PrivacyText", *part.scrollview,
                                          {20, 20, 960, 520}, "Privacy policy");
  part.privacyText = &part.privacy->gameObject().AddComponent<menus::Privacy_PolicyUIText>();
  part.privacyText->privacyUI = {*part.privacyLabel};
  part.crossbt =
      &MenuWidgets::Button(scene, "PrivacyCrossBtn", canvas, {1160, 600, 60, 60}, "X",
                           MenuWidgets::Call(*part.privacy, &privacypolicy::OnExitButtonClicked))
           .gameObject();
  part.crossbt->SetActive(false);
  part.privacy->scrollview = *part.scrollview;
  part.privacy->crossbt = *part.crossbt;
  part.privacy->privacyButton = *part.privacyButton;
  return part;
}

}  // namespace scenes
