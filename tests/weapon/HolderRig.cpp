#include "HolderRig.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace weapon_test {

namespace {

const std::array<std::vector<float>, HolderRig::kRifles> kZoomSteps{{
    {20.0f, 10.0f, 5.0f},
    {30.0f, 15.0f},
    {40.0f, 20.0f, 10.0f, 5.0f},
}};

}  // namespace

HolderRig::HolderRig(testing_support::TestEngine& test) {
  platform::Scene& scene = test->activeScene();
  platform::GameObject& player = scene.CreateObject("Player");
  platform::GameObject& viewObject = scene.CreateObject("View", &player.transform());
  view = &viewObject.AddComponent<platform::Camera>();
  view->SetFieldOfView(50.0f);
  look = &viewObject.AddComponent<weapon::FirstPersonLook>();
  slider = &scene.CreateObject("ZoomSlider").AddComponent<platform::Slider>();
  platform::GameObject& holderObject = scene.CreateObject("Holder", &viewObject.transform());
  holder = &holderObject.AddComponent<weapon::GunHanddle>();
  holder->FPScamera = view;
  holder->mainSlider = slider;
  auto idle = std::make_shared<platform::AnimationClip>("Idle");
  idle->SetLength(1.0f);
  for (int i = 0; i < kRifles; ++i) {
    platform::GameObject& rifle =
        scene.CreateObject("Rifle" + std::to_string(i), &holderObject.transform());
    rifle.AddComponent<platform::Animation>().AddClip(idle, "Idle");
    rifles[i] = &rifle.AddComponent<weapon::Gun>();
    rifles[i]->ZoomFOVLists = kZoomSteps[i];
  }
  test.Frames(1);
}

}  // namespace weapon_test
