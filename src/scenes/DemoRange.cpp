#include "scenes/DemoRange.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/base/Mathf.h"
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
#include "scenes/DemoBullet.h"
#include "scenes/DemoLook.h"
#include "scenes/DemoMarksman.h"
#include "scenes/ProceduralTextures.h"
#include "scenes/ScopeOverlay.h"
#include "scenes/SoundSynth.h"

namespace scenes {

namespace {

constexpr int kTargets = 5;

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

// A drawn, solid shape: what the range is built of.
platform::GameObject& Shape(platform::Scene& scene, std::string name,
                            std::shared_ptr<platform::Mesh> mesh,
                            std::shared_ptr<platform::Material> material, platform::Vector3 at) {
  platform::GameObject& object = scene.CreateObject(std::move(name));
  object.transform().SetPosition(at);
  object.AddComponent<platform::MeshFilter>().sharedMesh = std::move(mesh);
  object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::move(material));
  return object;
}

void BuildSurroundings(platform::Scene& scene) {
  Shape(scene, "Ground", platform::MeshFactory::Plane(800, 800, 8),
        Textured(scenes::ProceduralTextures::Grass(3)), {0, 0, 0});
  auto brick = Textured(scenes::ProceduralTextures::BrickFacade(5, 256, 256));
  for (int i = 0; i < 6; ++i) {
    const float x = -150.0f + 60.0f * static_cast<float>(i);
    const float height = 12.0f + 6.0f * static_cast<float>(i % 3);
    Shape(scene, "Building", platform::MeshFactory::Box({20, height, 20}), brick,
          {x, height / 2, 360});
  }
  platform::GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetRotation(platform::Quaternion::Euler(50, -30, 0));
  sun.AddComponent<platform::Light>().type = platform::LightType::Directional;
}

DemoLook& BuildEye(platform::Scene& scene) {
  platform::GameObject& eye = scene.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 1.7f, 0});
  auto& camera = eye.AddComponent<platform::Camera>();
  camera.SetFarClipPlane(1000);
  auto sky = std::make_shared<platform::Material>("Skybox");
  sky->SetColor("_SkyTint", {0.35f, 0.55f, 0.85f});
  sky->SetColor("_HorizonColor", {0.8f, 0.85f, 0.9f});
  sky->SetColor("_GroundColor", {0.4f, 0.38f, 0.33f});
  eye.AddComponent<platform::Skybox>().material = std::move(sky);
  return eye.AddComponent<DemoLook>();
}

platform::RectLayout& Panel(platform::Scene& scene, std::string name, platform::Transform& parent,
                            platform::Vector2 anchor, platform::Vector2 size,
                            platform::Vector2 offset) {
  platform::GameObject& object = scene.CreateObject(std::move(name), &parent);
  auto& layout = object.AddComponent<platform::RectLayout>();
  layout.anchorMin = layout.anchorMax = layout.pivot = anchor;
  layout.sizeDelta = size;
  layout.anchoredPosition = offset;
  return layout;
}

platform::Text& Label(platform::GameObject& object, std::string text, int size,
                      platform::TextAnchor alignment) {
  auto& label = object.AddComponent<platform::Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.color = platform::Color::White();
  label.alignment = alignment;
  return label;
}

// The scope as the eye sees it while zoomed: the ring fills the screen's height.
platform::GameObject& BuildScope(platform::Scene& scene, platform::Transform& canvas) {
  platform::RectLayout& scope = Panel(scene, "Scope", canvas, {0.5f, 0.5f}, {720, 720}, {0, 0});
  scope.gameObject().AddComponent<platform::Image>().sprite =
      scenes::ScopeOverlay::MakeSprite(512);
  scope.gameObject().SetActive(false);
  return scope.gameObject();
}

// A title, the scope, and a button that sets the range up again.
void BuildInterface(platform::Scene& scene, DemoLook& look) {
  platform::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::RectLayout>();
  look.scope = &BuildScope(scene, canvas.transform());
  platform::RectLayout& title =
      Panel(scene, "Title", canvas.transform(), {0, 1}, {600, 60}, {24, -16});
  Label(title.gameObject(), "<size=32>Demo range</size>\nright button: zoom", 18,
        platform::TextAnchor::UpperLeft);

  platform::RectLayout& restart =
      Panel(scene, "Restart", canvas.transform(), {1, 1}, {180, 48}, {-24, -24});
  restart.gameObject().AddComponent<platform::Image>().color = {0.1f, 0.12f, 0.15f, 0.8f};
  platform::World& world = scene.world();
  restart.gameObject().AddComponent<platform::Button>().onClick.AddListener(
      [&world] { world.LoadScene(world.activeScene().buildIndex()); });
  platform::RectLayout& caption =
      Panel(scene, "Caption", restart.transform(), {0.5f, 0.5f}, {180, 48}, {0, 0});
  Label(caption.gameObject(), "Restart", 22, platform::TextAnchor::MiddleCenter);
}

}  // namespace

void DemoRange::Build(platform::Scene& scene) {
  platform::World& world = scene.world();

  platform::GameObject& bullet = scene.CreateTemplate("Bullet");
  bullet.AddComponent<DemoBullet>().SetEnabled(false);  // the shooter starts its flight

  BuildSurroundings(scene);
  BuildInterface(scene, BuildEye(scene));
  auto targetLook = Plain({0.8f, 0.15f, 0.1f});
  for (int i = 1; i <= kTargets; ++i) {
    platform::GameObject& target =
        Shape(scene, "Target " + std::to_string(i), platform::MeshFactory::Capsule(0.3f, 1.8f),
              targetLook, {0, 0, 0});
    target.SetTag("Target");
    const float bearing = world.random().Range(-30.0f, 30.0f) * platform::Mathf::kDeg2Rad;
    const float distance = world.random().Range(80.0f, 300.0f);
    target.transform().SetPosition(
        {distance * std::sin(bearing), 1.7f, distance * std::cos(bearing)});
  }

  platform::GameObject& marksman = scene.CreateObject("Marksman");
  marksman.transform().SetPosition({0, 1.7f, 0});
  marksman.AddComponent<DemoMarksman>().bulletTemplate = &bullet;
  auto& voice = marksman.AddComponent<platform::AudioSource>();
  voice.SetPlayOnAwake(false);
}

}  // namespace scenes
