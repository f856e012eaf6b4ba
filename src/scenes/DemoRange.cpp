#include "scenes/DemoRange.h"

#include <cmath>
#include <string>

#include "platform/base/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "scenes/BulletCamPart.h"
#include "scenes/DemoMarksman.h"
#include "scenes/FigureLook.h"
#include "scenes/FigurePart.h"
#include "scenes/PlayerRigPart.h"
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
constexpr float kEyeHeight = PlayerRigPart::kEyeHeight;

std::shared_ptr<platform::Material> Textured(std::shared_ptr<platform::Texture> texture,
                                             platform::Color tint = platform::Color::White()) {
  auto material = std::make_shared<platform::Material>();
  material->SetMainTexture(std::move(texture));
  material->SetColor(tint);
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

void BuildFigures(platform::Scene& scene) {
  platform::World& world = scene.world();
  const FigureLook look = FigureLook::Of(FigureKind::Enemy);
  for (int i = 1; i <= kTargets; ++i) {
    const float bearing = world.random().Range(-30.0f, 30.0f) * platform::Mathf::kDeg2Rad;
    const float distance = world.random().Range(80.0f, 300.0f);
    const TargetFigurePart target = BuildTargetFigurePart(
        scene, FigureKind::Enemy, "Target " + std::to_string(i),
        {distance * std::sin(bearing), 0, distance * std::cos(bearing)});
    look.Dress(target);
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
  PlayerRigPart rig = BuildPlayerRigPart(scene);
  RiflePart& rifle = rig.rifle;
  BulletCamPart& cam = rig.cam;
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
