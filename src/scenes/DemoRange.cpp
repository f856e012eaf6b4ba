#include "scenes/DemoRange.h"

#include <cmath>
#include <string>

#include "platform/base/LayerMask.h"
#include "platform/base/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skybox.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "scenes/BulletCamPart.h"
#include "scenes/DemoMarksman.h"
#include "scenes/FigurePart.h"
#include "scenes/ProceduralTextures.h"
#include "scenes/TargetFigurePart.h"
#include "scenes/RiflePart.h"
#include "scenes/ScopeOverlay.h"
#include "targets/ScoreManager.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr int kTargets = 5;
constexpr float kEyeHeight = 1.7f;
// The first-person rifle draws through the rifle camera only.
constexpr int kRifleLayer = 8;

std::shared_ptr<platform::Material> Textured(std::shared_ptr<platform::Texture> texture,
                                             platform::Color tint = platform::Color::White()) {
  auto material = std::make_shared<platform::Material>();
  material->SetMainTexture(std::move(texture));
  material->SetColor(tint);
  return material;
}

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

// A drawn, solid box: what the range is built of.
GameObject& Block(platform::Scene& scene, std::string name, Vector3 size,
                  std::shared_ptr<platform::Material> material, Vector3 at) {
  GameObject& object = scene.CreateObject(std::move(name));
  object.SetTag("scene");
  object.transform().SetPosition(at);
  Draw(object, platform::MeshFactory::Box(size), std::move(material));
  object.AddComponent<platform::BoxCollider>().SetSize(size);
  return object;
}

void BuildSurroundings(platform::Scene& scene) {
  Block(scene, "Ground", {800, 0.2f, 800}, Textured(scenes::ProceduralTextures::Grass(3)),
        {0, -0.1f, 0});
  auto brick = Textured(scenes::ProceduralTextures::BrickFacade(5, 256, 256));
  for (int i = 0; i < 6; ++i) {
    const float x = -150.0f + 60.0f * static_cast<float>(i);
    const float height = 12.0f + 6.0f * static_cast<float>(i % 3);
    Block(scene, "Building", {20, height, 20}, brick, {x, height / 2, 360});
  }
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetRotation(platform::Quaternion::Euler(50, -30, 0));
  sun.AddComponent<platform::Light>().type = platform::LightType::Directional;
}

std::shared_ptr<platform::Material> Sky() {
  auto sky = std::make_shared<platform::Material>("Skybox");
  sky->SetColor("_SkyTint", {0.35f, 0.55f, 0.85f});
  sky->SetColor("_HorizonColor", {0.8f, 0.85f, 0.9f});
  sky->SetColor("_GroundColor", {0.4f, 0.38f, 0.33f});
  return sky;
}

void SeeTheRange(platform::Camera& camera, const std::shared_ptr<platform::Material>& sky) {
  camera.SetFarClipPlane(1000);
  camera.SetCullingMask(camera.cullingMask() & ~platform::LayerMask::Of(kRifleLayer));
  camera.gameObject().AddComponent<platform::Skybox>().material = sky;
}

// The rifle as the player holds it, and the brass the bullet camera follows.
void DressRifle(platform::Scene& scene, const RiflePart& rifle) {
  GameObject& barrel = scene.CreateObject("Barrel", &rifle.rifle->transform());
  barrel.SetLayer(kRifleLayer);
  barrel.transform().SetLocalPosition({0, 0, 0.3f});
  Draw(barrel, platform::MeshFactory::Box({0.06f, 0.08f, 0.9f}), Plain({0.12f, 0.12f, 0.13f}));
  rifle.gunCamera->SetClearFlags(platform::CameraClearFlags::Depth);
  rifle.gunCamera->SetDepth(1);
  rifle.gunCamera->SetCullingMask(platform::LayerMask::Of(kRifleLayer));
  rifle.gunCamera->SetNearClipPlane(0.05f);
  // Larger than life, so that the bullet camera has something to follow.
  GameObject& slug = scene.CreateObject("Slug", &rifle.bulletTemplate->transform());
  slug.transform().SetLocalEulerAngles({90, 0, 0});
  Draw(slug, platform::MeshFactory::Capsule(0.04f, 0.25f, 12), Plain({0.85f, 0.65f, 0.25f}));
}

RiflePart BuildPlayer(platform::Scene& scene) {
  RifleSettings settings;
  settings.addTimeManager = true;
  RiflePart rifle = BuildRiflePart(scene, settings);
  rifle.player->transform().SetPosition({0, kEyeHeight, 0});
  rifle.view->gameObject().SetTag("MainCamera");
  const auto sky = Sky();
  SeeTheRange(*rifle.view, sky);
  SeeTheRange(*rifle.followCam, sky);
  DressRifle(scene, rifle);
  return rifle;
}

// What a dead body shows: the figure's shapes lying where it fell. They hang
// under "Cloth", which has no namesake on the figure and so keeps this pose.
void DressDeadBody(GameObject& deadBody, const std::shared_ptr<platform::Material>& cloth,
                   const std::shared_ptr<platform::Material>& skin) {
  platform::Transform* lying = deadBody.transform().Find("Cloth");
  if (!lying) return;
  lying->SetLocalPosition({0, FigurePart::kBodySize.z / 2, 0});
  lying->SetLocalEulerAngles({-90, 0, 0});
  platform::Scene& scene = deadBody.scene();
  GameObject& torso = scene.CreateObject("Torso", lying);
  torso.transform().SetLocalPosition({0, FigurePart::kBodyHeight, 0});
  Draw(torso, platform::MeshFactory::Box(FigurePart::kBodySize), cloth);
  GameObject& skull = scene.CreateObject("Skull", lying);
  skull.transform().SetLocalPosition({0, FigurePart::kHeadHeight, 0});
  Draw(skull, platform::MeshFactory::Sphere(FigurePart::kHeadRadius), skin);
}

void BuildFigures(platform::Scene& scene) {
  platform::World& world = scene.world();
  auto cloth = Plain({0.8f, 0.15f, 0.1f});
  auto skin = Plain({0.85f, 0.7f, 0.55f});
  for (int i = 1; i <= kTargets; ++i) {
    const float bearing = world.random().Range(-30.0f, 30.0f) * platform::Mathf::kDeg2Rad;
    const float distance = world.random().Range(80.0f, 300.0f);
    const TargetFigurePart target = BuildTargetFigurePart(
        scene, FigureKind::Enemy, "Target " + std::to_string(i),
        {distance * std::sin(bearing), 0, distance * std::cos(bearing)});
    Draw(*target.figure.body, platform::MeshFactory::Box(FigurePart::kBodySize), cloth);
    Draw(*target.figure.head, platform::MeshFactory::Sphere(FigurePart::kHeadRadius), skin);
    for (GameObject* deadBody : target.deadBodies) DressDeadBody(*deadBody, cloth, skin);
  }
}

platform::RectLayout& Place(GameObject& object, platform::Transform& parent,
                            platform::Vector2 anchor, platform::Vector2 size,
                            platform::Vector2 offset) {
  object.transform().SetParent(&parent, false);
  auto& layout = object.AddComponent<platform::RectLayout>();
  layout.anchorMin = layout.anchorMax = layout.pivot = anchor;
  layout.sizeDelta = size;
  layout.anchoredPosition = offset;
  return layout;
}

platform::RectLayout& Panel(platform::Scene& scene, std::string name, platform::Transform& parent,
                            platform::Vector2 anchor, platform::Vector2 size,
                            platform::Vector2 offset) {
  return Place(scene.CreateObject(std::move(name)), parent, anchor, size, offset);
}

platform::Text& Label(GameObject& object, std::string text, int size,
                      platform::TextAnchor alignment) {
  auto& label = object.GetComponent<platform::Text>() ? *object.GetComponent<platform::Text>()
                                                      : object.AddComponent<platform::Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.color = platform::Color::White();
  label.alignment = alignment;
  return label;
}

// The scope, the aim mark, the body-part label, a title and a restart button;
// returns the part of it shown only with the scope view.
GameObject& BuildInterface(platform::Scene& scene, const RiflePart& rifle, const BulletCamPart& cam) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::RectLayout>();
  platform::Transform& root = canvas.transform();
  Place(rifle.scope->gameObject(), root, {0.5f, 0.5f}, {720, 720}, {0, 0});
  rifle.scope->sprite = scenes::ScopeOverlay::MakeSprite(512);
  // The aim mark and the body-part label belong to the scope view only.
  platform::RectLayout& hud = Panel(scene, "Hud", root, {0.5f, 0.5f}, {200, 120}, {0, 0});
  Place(rifle.aimMark->gameObject(), hud.transform(), {0.5f, 0.5f}, {8, 8}, {0, 0});
  Place(cam.bodyLabel->gameObject(), hud.transform(), {0.5f, 0.5f}, {200, 32}, {0, -40});
  Label(cam.bodyLabel->gameObject(), "", 22, platform::TextAnchor::MiddleCenter);

  platform::RectLayout& title = Panel(scene, "Title", root, {0, 1}, {600, 60}, {24, -104});  // below the score
  Label(title.gameObject(), "<size=32>Demo range</size>\naim at a head: the bullet camera follows",
        18, platform::TextAnchor::UpperLeft);
  platform::RectLayout& restart = Panel(scene, "Restart", root, {1, 1}, {180, 48}, {-24, -24});
  restart.gameObject().AddComponent<platform::Image>().color = {0.1f, 0.12f, 0.15f, 0.8f};
  platform::World& world = scene.world();
  restart.gameObject().AddComponent<platform::Button>().onClick.AddListener(
      [&world] { world.LoadScene(world.activeScene().buildIndex()); });
  platform::RectLayout& caption =
      Panel(scene, "Caption", restart.transform(), {0.5f, 0.5f}, {180, 48}, {0, 0});
  Label(caption.gameObject(), "Restart", 22, platform::TextAnchor::MiddleCenter);
  return hud.gameObject();
}

}  // namespace

void DemoRange::Build(platform::Scene& scene) {
  BuildSurroundings(scene);
  RiflePart rifle = BuildPlayer(scene);
  BulletCamPart cam = BuildBulletCamPart(scene, rifle);
  // One body hit kills; a head hit pays five times over.
  cam.flight->Damage = 100;
  cam.actionView->SetFarClipPlane(1000);
  cam.actionView->gameObject().AddComponent<platform::Skybox>().material = Sky();
  BuildFigures(scene);
  GameObject& hud = BuildInterface(scene, rifle, cam);

  scene.CreateObject("ScoreManager").AddComponent<targets::ScoreManager>();
  auto& marksman = scene.CreateObject("Marksman").AddComponent<DemoMarksman>();
  marksman.transform().SetPosition({0, kEyeHeight, 0});
  marksman.gun = rifle.gun;
  marksman.look = rifle.look;
  marksman.zoom = rifle.slider;
  marksman.scopeHud = hud;
}

}  // namespace scenes
