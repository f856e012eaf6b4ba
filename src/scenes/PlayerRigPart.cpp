#include "scenes/PlayerRigPart.h"

#include "platform/base/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skybox.h"

namespace scenes {

namespace {

using platform::GameObject;

std::shared_ptr<platform::Material> Plain(platform::Color color) {
  auto material = std::make_shared<platform::Material>();
  material->SetColor(color);
  return material;
}

void Draw(GameObject& object, std::shared_ptr<platform::Mesh> mesh,
          std::shared_ptr<platform::Material> material) {
  object.AddComponent<platform::MeshFilter>().sharedMesh = std::move(mesh);
  object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::move(material));
}

std::shared_ptr<platform::Material> Sky() {
  auto sky = std::make_shared<platform::Material>("Skybox");
  sky->SetColor("_SkyTint", {0.35f, 0.55f, 0.85f});
  sky->SetColor("_HorizonColor", {0.8f, 0.85f, 0.9f});
  sky->SetColor("_GroundColor", {0.4f, 0.38f, 0.33f});
  return sky;
}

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
  Draw(barrel, platform::MeshFactory::Box({0.06f, 0.08f, 0.9f}), Plain({0.12f, 0.12f, 0.13f}));
  rifle.gunCamera->SetClearFlags(platform::CameraClearFlags::Depth);
  rifle.gunCamera->SetDepth(1);
  rifle.gunCamera->SetCullingMask(platform::LayerMask::Of(PlayerRigPart::kRifleLayer));
  rifle.gunCamera->SetNearClipPlane(0.05f);
  // Larger than life, so that the bullet camera has something to follow.
  GameObject& slug = scene.CreateObject("Slug", &rifle.bulletTemplate->transform());
  slug.transform().SetLocalEulerAngles({90, 0, 0});
  Draw(slug, platform::MeshFactory::Capsule(0.04f, 0.25f, 12), Plain({0.85f, 0.65f, 0.25f}));
}

}  // namespace

PlayerRigPart BuildPlayerRigPart(platform::Scene& scene) {
  PlayerRigPart rig;
  RifleSettings settings;
  settings.addTimeManager = true;
  rig.rifle = BuildRiflePart(scene, settings);
  rig.rifle.player->transform().SetPosition({0, PlayerRigPart::kEyeHeight, 0});
  rig.rifle.view->gameObject().SetTag("MainCamera");
  rig.sky = Sky();
  SeeTheWorld(*rig.rifle.view, rig.sky);
  SeeTheWorld(*rig.rifle.followCam, rig.sky);
  DressRifle(scene, rig.rifle);
  rig.cam = BuildBulletCamPart(scene, rig.rifle);
  rig.cam.flight->Damage = PlayerRigPart::kBulletDamage;
  SeeTheWorld(*rig.cam.actionView, rig.sky);
  return rig;
}

}  // namespace scenes
