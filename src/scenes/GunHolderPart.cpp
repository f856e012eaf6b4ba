#include "scenes/GunHolderPart.h"

#include <memory>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"

namespace scenes {

GunHolderPart BuildGunHolderPart(platform::Scene& scene,
                                 const std::vector<std::vector<float>>& zoomFieldsOfView) {
  GunHolderPart part;
  platform::GameObject& player = scene.CreateObject("Player");
  platform::GameObject& viewObject = scene.CreateObject("View", &player.transform());
  part.view = &viewObject.AddComponent<platform::Camera>();
  part.view->SetFieldOfView(GunHolderPart::kViewFieldOfView);
  part.look = &viewObject.AddComponent<weapon::FirstPersonLook>();
  part.slider = &scene.CreateObject("ZoomSlider").AddComponent<platform::Slider>();
  platform::GameObject& holderObject = scene.CreateObject("Holder", &viewObject.transform());
  part.holder = &holderObject.AddComponent<weapon::GunHanddle>();
  part.holder->FPScamera = part.view;
  part.holder->mainSlider = part.slider;
  auto idle = std::make_shared<platform::AnimationClip>("Idle");
  idle->SetLength(1.0f);
  for (std::size_t i = 0; i < zoomFieldsOfView.size(); ++i) {
    platform::GameObject& rifle =
        scene.CreateObject("Rifle" + std::to_string(i), &holderObject.transform());
    rifle.AddComponent<platform::Animation>().AddClip(idle, "Idle");
    weapon::Gun& gun = rifle.AddComponent<weapon::Gun>();
    gun.ZoomFOVLists = zoomFieldsOfView[i];
    part.rifles.push_back(&gun);
  }
  return part;
}

}  // namespace scenes
