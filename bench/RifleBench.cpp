#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchEngine.h"
#include "bulletcam/AS_Bullet.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "scenes/SoundSynth.h"
#include "weapon/DestroyBullet.h"
#include "weapon/FirstPersonLook.h"
#include "weapon/Gun.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<platform::AnimationClip> Clip(std::string name, float seconds) {
  auto clip = std::make_shared<platform::AnimationClip>(std::move(name));
  clip->SetLength(seconds);
  return clip;
}

// A player walking sideways with a rifle zoomed to its last step, its trigger
// pulled every frame: shots, cooldowns, bolts, shells and bullets in flight.
struct ZoomedRifle {
  explicit ZoomedRifle(platform::Engine& engine) {
    platform::Scene& scene = engine.activeScene();
    player = &scene.CreateObject("Player");
    platform::GameObject& view = scene.CreateObject("View", &player->transform());
    auto& camera = view.AddComponent<platform::Camera>();
    view.AddComponent<weapon::FirstPersonLook>().gunCamera =
        scene.CreateObject("GunCamera", &view.transform()).AddComponent<platform::Camera>();
    platform::GameObject& bullet = scene.CreateTemplate("Bullet");
    bullet.AddComponent<bulletcam::AS_Bullet>().SetEnabled(false);
    bullet.AddComponent<weapon::DestroyBullet>();
    platform::GameObject& shell = scene.CreateTemplate("Shell");
    shell.AddComponent<platform::Rigidbody>();

    platform::GameObject& rifle = scene.CreateObject("Rifle", &view.transform());
    auto& animation = rifle.AddComponent<platform::Animation>();
    for (const auto& [name, seconds] : {std::pair{"Idle", 1.0f}, std::pair{"Shoot", 0.3f},
                                        std::pair{"Bolt", 1.0f}, std::pair{"Reload", 2.0f}}) {
      animation.AddClip(Clip(name, seconds), name);
    }
    rifle.AddComponent<platform::AudioSource>();
    gun = &rifle.AddComponent<weapon::Gun>();
    gun->Bullets = bullet;
    gun->Shell = shell;
    gun->ShellSpawn = scene.CreateObject("ShellSpawn", &rifle.transform()).transform();
    gun->NormalCamera = camera;
    gun->ZoomFOVLists = {20.0f, 10.0f, 5.0f};
    gun->SoundGunFire = scenes::SoundSynth::Shot();
    gun->SoundBoltStart = scenes::SoundSynth::Bolt();
    gun->crossHairOwnUse = scene.CreateObject("Scope").AddComponent<platform::Image>();
    gun->simpleAim = scene.CreateObject("AimMark").AddComponent<platform::Image>();
    gun->mainSlider = scene.CreateObject("ZoomSlider").AddComponent<platform::Slider>();
    engine.RunFrame(kFrame);  // first-frame hooks
    gun->IndexZoom = 2;
  }

  void Frame(platform::Engine& engine) {
    player->transform().SetPosition(player->transform().position() +
                                    platform::Vector3(3.0f * static_cast<float>(kFrame), 0, 0));
    // A reload ends the zoom; the player zooms straight back in.
    gun->Zooming = true;
    gun->Shoot();
    engine.RunFrame(kFrame);
  }

  platform::GameObject* player;
  weapon::Gun* gun;
};

void BM_RifleFrameZoomedSwayingFiring(benchmark::State& state) {
  platform::Engine engine(BenchEngineSettings());
  ZoomedRifle rig(engine);
  // Settle into the steady state: bullets and shells removed as fast as they come.
  for (int frame = 0; frame < 600; ++frame) rig.Frame(engine);
  for (auto _ : state) rig.Frame(engine);
}
BENCHMARK(BM_RifleFrameZoomedSwayingFiring);

// The same frame of an engine with an empty scene, to subtract.
void BM_RifleFrameBaselineEmptyScene(benchmark::State& state) {
  platform::Engine engine(BenchEngineSettings());
  for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(BM_RifleFrameBaselineEmptyScene);

}  // namespace
