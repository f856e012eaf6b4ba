#include "scenes/PromoIconPart.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {
constexpr float kIconSide = 120.0f;
}  // namespace

PromoIconPart BuildPromoIconPart(platform::Scene& scene, bool rotate) {
  using promo::MiniADdIcon_script;
  PromoIconPart part;
  part.canvas = &MenuWidgets::Canvas(scene, "MiniIconCanvas");
  // Flush with the right edge: the next icon waits beside it, off the screen.
  platform::GameObject& frame = MenuWidgets::Area(
      scene, "MiniIconFrame", *part.canvas,
      {1280 - kIconSide, 720 - kIconSide - 90, kIconSide, kIconSide});
  // Fields are set while inactive, so that the icon's first hooks see them.
  part.icon = &MenuWidgets::Area(scene, "MiniADdIcon", frame, {0, 0, kIconSide, kIconSide}, false);
  part.icon->AddComponent<platform::Image>();
  part.script = &part.icon->AddComponent<MiniADdIcon_script>();
  part.script->switchadicon = rotate;
  part.icon->AddComponent<platform::Button>().onClick.AddListener(
      MenuWidgets::Call(*part.script, &MiniADdIcon_script::OnMiniaddicon));
  part.next =
      &MenuWidgets::Area(scene, "MiniIconNext", *part.icon, {kIconSide, 0, kIconSide, kIconSide});
  part.next->AddComponent<platform::Image>().raycastTarget = false;
  part.closeButton = &MenuWidgets::Button(scene, "MiniIconCrossBtn", *part.icon,
                                          {kIconSide - 28, kIconSide - 28, 28, 28}, "X",
                                          MenuWidgets::Call(*part.script,
                                                            &MiniADdIcon_script::OnCrossbtn))
                          .gameObject();
  part.icon->SetActive(true);
  return part;
}

promo::LoadAdIcon& BuildLoadAdIcon(platform::World& world) {
  if (platform::GameObject* existing = world.Find(promo::LoadAdIcon::kObjectName)) {
    if (auto* loader = existing->GetComponent<promo::LoadAdIcon>()) return *loader;
  }
  platform::GameObject& object = world.CreateObject(promo::LoadAdIcon::kObjectName);
  auto& loader = object.AddComponent<promo::LoadAdIcon>();
  world.KeepAcrossLoads(object);
  return loader;
}

}  // namespace scenes
