#include "scenes/PlayerRigPart.h"

#include "platform/base/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Skybox.h"
#include "scenes/Shapes.h"

namespace scenes {

namespace {

using platform::GameObject;

// A camera of the world: far enough for the longest shot, blind to the held rifle.
void SeeTheWorld(platform::Camera& camera, const std::shared_ptr<platform::Material>& sky) {
  camera.SetFarClipPlane(PlayerRigPart::kFarPlane);
  camera.SetCullingMask(camera.cullingMask() &
                        ~platform::LayerMask::Of(PlayerRigPart::kRifleLayer));
  if (!camera.gameObject().GetComponent<platform::Skybox>()) {
    camera.gameObject().AddComponent<platform::Skybox>().material = sky;
  }
}

// The rifle as the player holds it, and the brass the bullet camera follows.
void DressRifle(platform::Scene& scene, const RiflePart& rifle) {
  GameObject& barrel = scene.CreateObject("Barrel", &rifle.rifle->transform());
  barrel.SetLayer(PlayerRigPart::kRifleLayer);
  barrel.transform().SetLocalPosition({0, 0, 0.3f});
  Shapes::Draw(barrel, platform::MeshFactory::Box({0.06f, 0.08f, 0.9f}), Shapes::Plain({0.12f, 0.12f, 0.13f}));
  rifle.gunCamera->SetClearFlags(platform::CameraClearFlags::Depth);
  rifle.gunCamera->SetDepth(1);
  rifle.gunCamera->SetCullingMask(platform::LayerMask::Of(PlayerRigPart::kRifleLayer));
  rifle.gunCamera->SetNearClipPlane(0.05f);
  // Larger than life, so that the bullet camera has something to follow.
  GameObject& slug = scene.CreateObject("Slug", &rifle.bulletTemplate->transform());
  slug.transform().SetLocalEulerAngles({90, 0, 0});
  Shapes::Draw(slug, platform::MeshFactory::Capsule(0.04f, 0.25f, 12), Shapes::Plain({0.85f, 0.65f, 0.25f}));
}

}  // namespace

PlayerRigPart BuildPlayerRigPart(platform::Scene& scene) {
  PlayerRigPart rig;
  RifleSettings settings;
  settings.addTimeManager = true;
  rig.rifle = BuildRiflePart(scene, settings);
  rig.rifle.player->transform().SetPosition({0, PlayerRigPart::kEyeHeight, 0});
  rig.rifle.view->gameObject().SetTag("MainCamera");
  rig.sky = Shapes::DaySky();
  SeeTheWorld(*rig.rifle.view, rig.sky);
  SeeTheWorld(*rig.rifle.followCam, rig.sky);
  DressRifle(scene, rig.rifle);
  rig.cam = BuildBulletCamPart(scene, rig.rifle);
  rig.cam.flight->Damage = PlayerRigPart::kBulletDamage;
  SeeTheWorld(*rig.cam.actionView, rig.sky);
  return rig;
}

}  // namespace scenes
