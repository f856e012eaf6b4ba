#include "scenes/ArmouryPart.h"

#include <memory>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "scenes/GunModels.h"
#include "scenes/UiWidgets.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Scene;

constexpr float kGunButtonPitch = 110.0f;

GameObject& GunModel(Scene& scene, int g, GameObject& stand) {
  GameObject& model = scene.CreateObject("GunModel" + std::to_string(g), &stand.transform());
  GunModels::Build(scene, g, model);
  model.SetActive(false);
  return model;
}

GameObject& DetailsPanel(Scene& scene, int g, GameObject& canvas) {
  const std::string number = std::to_string(g);
  GameObject& panel =
      Widget(scene, "GunDetails" + number, canvas, {{0, 1}, {360, 240}, {20, -20}}, false);
  panel.AddComponent<platform::Image>().color = {0, 0, 0, 0.5f};
  const std::string facts = GunModels::Details(g);
  platform::Text& text = Label(scene, "GunDetailsText" + number, facts.empty() ? "Gun " + number : facts,
                               panel, {{0.5f, 0.5f}, {330, 220}, {0, 0}});
  text.alignment = platform::TextAnchor::MiddleLeft;
  return panel;
}

void BuildGuns(Scene& scene, ArmouryPart& part, int guns) {
  auto& selection = *part.selection;
  GameObject& display = scene.CreateObject("GunsPrefebs");
  display.SetActive(false);
  selection.GunsPrefebs = display;
  part.stand = &scene.CreateObject("GunStand", &display.transform());
  for (int g = 0; g < guns; ++g) {
    selection.Gun_Model.push_back(GunModel(scene, g, *part.stand));
    selection.Gun_Specification.push_back(DetailsPanel(scene, g, *part.canvas));
  }
}

void BuildTexts(Scene& scene, ArmouryPart& part) {
  auto& selection = *part.selection;
  GameObject& canvas = *part.canvas;
  selection.cash = Label(scene, "Cash", "", canvas, {{1, 1}, {300, 50}, {-20, -20}});
  selection.CashRequired =
      Label(scene, "CashRequired", "", canvas, {{0.5f, 0}, {200, 40}, {-110, 160}});
  selection.PurchasedText =
      Label(scene, "PurchasedText", "Purchased", canvas, {{0.5f, 0.5f}, {500, 60}, {0, 200}}, false)
          .gameObject();
  selection.LowCashText = Label(scene, "LowCashText", "Not enough cash", canvas,
                                {{0.5f, 0.5f}, {500, 60}, {0, 200}}, false)
                              .gameObject();
  GameObject& lock = Widget(scene, "LockImage", canvas, {{0.5f, 0.5f}, {120, 120}, {0, 0}}, false);
  auto& image = lock.AddComponent<platform::Image>();
  image.color = {0.8f, 0.1f, 0.1f, 0.6f};
  image.raycastTarget = false;  // the lock shows; the buttons stay reachable
  selection.LockImage = lock;
}

void BuildButtons(Scene& scene, ArmouryPart& part, int guns) {
  armoury::Guns_Selection* selection = part.selection;
  GameObject& canvas = *part.canvas;
  part.previous =
      &LabelledButton(scene, "PreviousBtn", "<", canvas, {{0, 0.5f}, {120, 60}, {40, 0}});
  part.previous->onClick.AddListener([selection] { selection->PreviousModleBtn(); });
  part.next = &LabelledButton(scene, "NextBtn", ">", canvas, {{1, 0.5f}, {120, 60}, {-180, 0}});
  part.next->onClick.AddListener([selection] { selection->NextModleBtn(); });
  part.buy = &LabelledButton(scene, "GunsBuy", "Buy", canvas, {{0.5f, 0}, {200, 60}, {-110, 90}});
  part.buy->onClick.AddListener([selection] { selection->buy_Guns(); });
  selection->GunsBuy = part.buy->gameObject();
  part.select =
      &LabelledButton(scene, "Selectbtn", "Select", canvas, {{0.5f, 0}, {200, 60}, {110, 90}});
  part.select->onClick.AddListener([selection] { selection->Guns_Selected(); });
  selection->Selectbtn = part.select->gameObject();
  for (int g = 0; g < guns; ++g) {
    const float x = (static_cast<float>(g) - static_cast<float>(guns - 1) / 2) * kGunButtonPitch;
    const std::string number = std::to_string(g);
    platform::Button& button =
        LabelledButton(scene, "GunBtn" + number, number, canvas, {{0.5f, 0}, {100, 50}, {x, 20}});
    button.onClick.AddListener([selection, g] { selection->Select_Gun(g); });
    part.gunButtons.push_back(&button);
  }
}

}  // namespace

ArmouryPart BuildArmouryPart(Scene& scene, int guns) {
  ArmouryPart part;
  part.selection = &scene.CreateObject("GunsSelection").AddComponent<armoury::Guns_Selection>();
  GameObject& canvas = scene.CreateObject("ArmouryCanvas");
  canvas.AddComponent<platform::RectLayout>();
  // Laid out for 1280 x 720 and scaled to the screen, like the menus.
  canvas.AddComponent<platform::Canvas>().scaleMode = platform::CanvasScaleMode::ScaleWithScreenSize;
  part.canvas = &canvas;
  BuildGuns(scene, part, guns);
  BuildTexts(scene, part);
  BuildButtons(scene, part, guns);
  return part;
}

}  // namespace scenes
