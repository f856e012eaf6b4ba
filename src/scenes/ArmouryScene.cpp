#include "scenes/ArmouryScene.h"

#include <memory>

#include "platform/base/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "scenes/ArmouryPart.h"
#include "scenes/BuildList.h"
#include "scenes/ButtonClickSound.h"
#include "scenes/GunCloseUpPart.h"
#include "scenes/ProceduralTextures.h"
#include "scenes/UiWidgets.h"

namespace scenes {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Vector3;

GameObject& Solid(Scene& scene, const char* name, std::shared_ptr<platform::Mesh> mesh,
                  std::shared_ptr<platform::Material> material, Vector3 at) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition(at);
  object.AddComponent<platform::MeshFilter>().sharedMesh = std::move(mesh);
  object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::move(material));
  return object;
}

std::shared_ptr<platform::Material> Coloured(Color color) {
  auto material = std::make_shared<platform::Material>();
  material->SetColor(color);
  return material;
}

// A concrete booth behind the stand and a plinth under it; the gun turns above the plinth.
void BuildBooth(Scene& scene) {
  auto wall = Coloured({0.42f, 0.45f, 0.5f});
  wall->SetMainTexture(ProceduralTextures::Concrete(11));
  Solid(scene, "Backdrop", platform::MeshFactory::Box({8, 5, 0.1f}), wall, {0, 0.6f, 1.6f});
  auto floor = Coloured({0.2f, 0.2f, 0.22f});
  Solid(scene, "Floor", platform::MeshFactory::Box({8, 0.1f, 6}), floor, {0, -0.55f, 0.5f});
  Solid(scene, "Plinth", platform::MeshFactory::Cylinder(0.22f, 0.2f),
        Coloured({0.12f, 0.12f, 0.13f}), {0, -0.42f, 0.0f});
}

void Light(Scene& scene, const char* name, platform::LightType type, Vector3 at, Vector3 euler,
           Color color, float intensity) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition(at);
  object.transform().SetRotation(platform::Quaternion::Euler(euler));
  auto& light = object.AddComponent<platform::Light>();
  light.type = type;
  light.color = color;
  light.intensity = intensity;
  light.range = 6;
}

// A warm key light from the upper left, a cool fill from the right, a lamp on the wall.
void BuildLights(Scene& scene) {
  Light(scene, "KeyLight", platform::LightType::Directional, {}, {35, 30, 0}, {1, 0.95f, 0.85f},
        1.1f);
  Light(scene, "FillLight", platform::LightType::Directional, {}, {20, -50, 0},
        {0.55f, 0.65f, 0.85f}, 0.4f);
  Light(scene, "WallLamp", platform::LightType::Point, {0, 1.2f, 1.0f}, {}, {1, 0.9f, 0.7f},
        1.5f);
}

void BuildBackButton(Scene& scene, GameObject& canvas) {
  platform::Button& back =
      LabelledButton(scene, "MainMenuBtn", "Main menu", canvas, {{0, 0}, {200, 60}, {20, 20}});
  platform::World& world = scene.world();
  back.onClick.AddListener([&world] { world.LoadScene(BuildList::kMainMenu); });
}

}  // namespace

void ArmouryScene::Build(Scene& scene) {
  BuildButtonClickSound(scene);
  BuildBooth(scene);
  BuildLights(scene);
  const ArmouryPart armoury = BuildArmouryPart(scene);
  const GunCloseUpPart closeUp = BuildGunCloseUpPart(scene, *armoury.stand, *armoury.canvas);
  if (auto* camera = closeUp.look->gameObject().GetComponent<platform::Camera>()) {
    camera->SetClearFlags(platform::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.05f, 0.05f, 0.06f});
    camera->SetFieldOfView(45);
  }
  Label(scene, "Title", "Armoury", *armoury.canvas, {{0.5f, 1}, {400, 70}, {0, -20}}).fontSize = 48;
  BuildBackButton(scene, *armoury.canvas);
}

}  // namespace scenes
