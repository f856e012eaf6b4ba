#include "scenes/RiflePart.h"

#include <memory>
#include <string>

#include "bulletcam/AS_Bullet.h"
#include "platform/animation/AnimationClip.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/SoundSynth.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Scene;

std::shared_ptr<platform::AnimationClip> Clip(std::string name, float seconds,
                                              platform::WrapMode wrap = platform::WrapMode::Once) {
  auto clip = std::make_shared<platform::AnimationClip>(std::move(name));
  clip->SetLength(seconds);
  clip->SetWrapMode(wrap);
  return clip;
}

platform::Image& Mark(Scene& scene, std::string name) {
  return scene.CreateObject(std::move(name)).AddComponent<platform::Image>();
}

// The player, its view and the two cameras that ride on the view.
void BuildPlayer(Scene& scene, RiflePart& part) {
  part.player = &scene.CreateObject("Player");
  GameObject& viewObject = scene.CreateObject("View", &part.player->transform());
  part.view = &viewObject.AddComponent<platform::Camera>();
  part.look = &viewObject.AddComponent<weapon::FirstPersonLook>();
  part.gunCamera =
      &scene.CreateObject("GunCamera", &viewObject.transform()).AddComponent<platform::Camera>();
  part.look->gunCamera = part.gunCamera;
  part.followHome = &scene.CreateObject("FollowHome", &viewObject.transform()).transform();
  part.followHome->SetLocalPosition({0.0f, 0.5f, -2.0f});
  part.followHome->SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
}

void BuildTemplates(Scene& scene, RiflePart& part) {
  part.bulletTemplate = &scene.CreateTemplate("Bullet");
  // A bullet never hits what shares its tag: it must not share walls' "Untagged".
  part.bulletTemplate->SetTag("Bullet");
  part.bulletTemplate->AddComponent<bulletcam::AS_Bullet>().SetEnabled(false);
  part.shellTemplate = &scene.CreateTemplate("Shell");
  part.shellTemplate->AddComponent<platform::Rigidbody>();
}

// The rifle held in front of the view; returns where its shells leave it.
platform::Transform& BuildRifle(Scene& scene, const RifleSettings& settings, RiflePart& part) {
  part.rifle = &scene.CreateObject("Rifle", &part.view->transform());
  part.rifle->transform().SetLocalPosition({0.2f, -0.3f, 0.5f});
  part.animation = &part.rifle->AddComponent<platform::Animation>();
  part.animation->AddClip(Clip("Idle", 1.0f, platform::WrapMode::Loop), "Idle");
  part.animation->AddClip(Clip("Shoot", settings.shootSeconds), "Shoot");
  // The bolt and the reload hold their end: the rifle reads their progress, and a clip
  // that rewound on a long frame would never be seen past its finishing point.
  part.animation->AddClip(Clip("Bolt", settings.boltSeconds, platform::WrapMode::ClampForever),
                          "Bolt");
  part.animation->AddClip(
      Clip("Reload", settings.reloadSeconds, platform::WrapMode::ClampForever), "Reload");
  part.audio = &part.rifle->AddComponent<platform::AudioSource>();
  platform::Transform& shellSpawn =
      scene.CreateObject("ShellSpawn", &part.rifle->transform()).transform();
  part.gun =
      settings.addGun ? &settings.addGun(*part.rifle) : &part.rifle->AddComponent<weapon::Gun>();
  return shellSpawn;
}

// What the rifle shows and switches: scope, aim mark, zoom slider, follow camera.
void BuildSights(Scene& scene, RiflePart& part) {
  part.scope = &Mark(scene, "Scope");
  part.scope->gameObject().SetActive(false);
  part.aimMark = &Mark(scene, "AimMark");
  part.aimMark->color = platform::Color::Red();
  part.slider = &scene.CreateObject("ZoomSlider").AddComponent<platform::Slider>();
  part.slider->SetWholeNumbers(true);
  part.followCam = &scene.CreateObject("FollowCam").AddComponent<platform::Camera>();
  part.followCam->SetEnabled(false);
  part.firstGun = &scene.CreateObject("FirstGun");
  part.firstGun->SetActive(false);
  part.hidePart = &scene.CreateObject("RifleBody");
}

void WireGun(const RifleSettings& settings, platform::Transform& shellSpawn, RiflePart& part) {
  weapon::Gun& gun = *part.gun;
  gun.Bullets = part.bulletTemplate;
  gun.Shell = part.shellTemplate;
  gun.ShellSpawn = shellSpawn;
  gun.NormalCamera = part.view;
  gun.ZoomFOVLists = settings.zoomFieldsOfView;
  gun.SoundGunFire = scenes::SoundSynth::Shot();
  gun.SoundBoltStart = scenes::SoundSynth::Bolt();
  gun.crossHairOwnUse = part.scope;
  gun.simpleAim = part.aimMark;
  gun.mainSlider = part.slider;
  gun.followCam = part.followCam;
  gun.gunCam = part.gunCamera;
  gun.firstGun = part.firstGun;
  gun.gunHideParts = {part.hidePart};
  gun.followInitialPosition = part.followHome;
  // One slider step per zoom step beyond the first.
  part.slider->SetMaxValue(settings.zoomFieldsOfView.empty()
                               ? 0.0f
                               : static_cast<float>(settings.zoomFieldsOfView.size() - 1));
  part.slider->onValueChanged.AddListener([rifleGun = platform::Ref<weapon::Gun>(&gun)](float) {
    if (rifleGun) rifleGun->sliderValue();
  });
}

}  // namespace

RiflePart BuildRiflePart(Scene& scene, const RifleSettings& settings) {
  RiflePart part;
  BuildPlayer(scene, part);
  BuildTemplates(scene, part);
  platform::Transform& shellSpawn = BuildRifle(scene, settings, part);
  BuildSights(scene, part);
  WireGun(settings, shellSpawn, part);
  if (settings.addTimeManager) {
    part.timeManager = &scene.CreateObject("TimeManager").AddComponent<core::TimeManager>();
    part.gun->time = part.timeManager;
  }
  return part;
}

}  // namespace scenes
