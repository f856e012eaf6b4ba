#include "RifleRig.h"

#include <memory>
#include <string>

#include "bulletcam/AS_Bullet.h"
#include "platform/animation/AnimationClip.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "scenes/SoundSynth.h"

namespace weapon_test {

namespace {

using platform::GameObject;

std::shared_ptr<platform::AnimationClip> Clip(std::string name, float seconds,
                                              platform::WrapMode wrap = platform::WrapMode::Once) {
  auto clip = std::make_shared<platform::AnimationClip>(std::move(name));
  clip->SetLength(seconds);
  clip->SetWrapMode(wrap);
  return clip;
}

platform::Image& Mark(platform::Scene& scene, std::string name) {
  return scene.CreateObject(std::move(name)).AddComponent<platform::Image>();
}

}  // namespace

RifleRig::RifleRig(testing_support::TestEngine& engineUnderTest,
                   const std::function<weapon::Gun&(GameObject&)>& addGun)
    : test(engineUnderTest) {
  platform::Scene& scene = test->activeScene();
  player = &scene.CreateObject("Player");
  GameObject& viewObject = scene.CreateObject("View", &player->transform());
  view = &viewObject.AddComponent<platform::Camera>();
  look = &viewObject.AddComponent<weapon::FirstPersonLook>();
  gunCamera =
      &scene.CreateObject("GunCamera", &viewObject.transform()).AddComponent<platform::Camera>();
  look->gunCamera = gunCamera;
  followHome = &scene.CreateObject("FollowHome", &viewObject.transform()).transform();
  followHome->SetLocalPosition({0.0f, 0.5f, -2.0f});
  followHome->SetLocalEulerAngles({10.0f, 0.0f, 0.0f});

  bulletTemplate = &scene.CreateTemplate("Bullet");
  bulletTemplate->AddComponent<bulletcam::AS_Bullet>().SetEnabled(false);
  shellTemplate = &scene.CreateTemplate("Shell");
  shellTemplate->AddComponent<platform::Rigidbody>();

  rifle = &scene.CreateObject("Rifle", &viewObject.transform());
  rifle->transform().SetLocalPosition({0.2f, -0.3f, 0.5f});
  animation = &rifle->AddComponent<platform::Animation>();
  animation->AddClip(Clip("Idle", 1.0f, platform::WrapMode::Loop), "Idle");
  animation->AddClip(Clip("Shoot", 0.3f), "Shoot");
  animation->AddClip(Clip("Bolt", kBoltSeconds), "Bolt");
  animation->AddClip(Clip("Reload", kReloadSeconds), "Reload");
  audio = &rifle->AddComponent<platform::AudioSource>();
  GameObject& shellSpawn = scene.CreateObject("ShellSpawn", &rifle->transform());
  gun = addGun ? &addGun(*rifle) : &rifle->AddComponent<weapon::Gun>();

  scope = &Mark(scene, "Scope");
  scope->gameObject().SetActive(false);
  aimMark = &Mark(scene, "AimMark");
  aimMark->color = platform::Color::Red();
  slider = &scene.CreateObject("ZoomSlider").AddComponent<platform::Slider>();
  slider->SetWholeNumbers(true);
  slider->SetMaxValue(2.0f);
  followCam = &scene.CreateObject("FollowCam").AddComponent<platform::Camera>();
  followCam->SetEnabled(false);
  firstGun = &scene.CreateObject("FirstGun");
  firstGun->SetActive(false);
  hidePart = &scene.CreateObject("RifleBody");

  gun->Bullets = bulletTemplate;
  gun->Shell = shellTemplate;
  gun->ShellSpawn = shellSpawn.transform();
  gun->NormalCamera = view;
  gun->ZoomFOVLists = {20.0f, 10.0f, 5.0f};
  gun->SoundGunFire = scenes::SoundSynth::Shot();
  gun->SoundBoltStart = scenes::SoundSynth::Bolt();
  gun->crossHairOwnUse = scope;
  gun->simpleAim = aimMark;
  gun->mainSlider = slider;
  gun->followCam = followCam;
  gun->gunCam = gunCamera;
  gun->firstGun = firstGun;
  gun->gunHideParts = {hidePart};
  gun->followInitialPosition = followHome;
  slider->onValueChanged.AddListener([rifleGun = platform::Ref<weapon::Gun>(gun)](float) {
    if (rifleGun) rifleGun->sliderValue();
  });
}

core::TimeManager& RifleRig::AddTimeManager() {
  auto& manager = test->activeScene().CreateObject("TimeManager").AddComponent<core::TimeManager>();
  gun->time = manager;
  return manager;
}

int RifleRig::Count(std::string_view name) const {
  int count = 0;
  for (const GameObject* object : test->activeScene().Objects()) {
    if (!object->isTemplate() && object->name() == name) ++count;
  }
  return count;
}

float RifleRig::RunUntil(const std::function<bool()>& done, double seconds) {
  for (double elapsed = 0.0; !done() && elapsed < seconds; elapsed += test.kFrame) test.Frames(1);
  return Now();
}

void RifleRig::RunUntilReady() {
  RunUntil([this] {
    return gun->gunState == weapon::Gun::Ready && gun->AmmoIn >= 1 &&
           Now() > gun->timefire + gun->FireRate;
  });
}

float RifleRig::Now() const {
  return test->time().time();
}

}  // namespace weapon_test
