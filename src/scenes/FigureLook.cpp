#include "scenes/FigureLook.h"

#include <array>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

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

// The figure's shapes lying where it fell. They hang under "Cloth", which has no
// namesake on the figure and so keeps this pose.
void DressDeadBody(GameObject& deadBody, const FigureLook& look) {
  platform::Transform* lying = deadBody.transform().Find("Cloth");
  if (!lying) return;
  lying->SetLocalPosition({0, FigurePart::kBodySize.z / 2, 0});
  lying->SetLocalEulerAngles({-90, 0, 0});
  platform::Scene& scene = deadBody.scene();
  GameObject& torso = scene.CreateObject("Torso", lying);
  torso.transform().SetLocalPosition({0, FigurePart::kBodyHeight, 0});
  Draw(torso, platform::MeshFactory::Box(FigurePart::kBodySize), look.cloth);
  GameObject& skull = scene.CreateObject("Skull", lying);
  skull.transform().SetLocalPosition({0, FigurePart::kHeadHeight, 0});
  Draw(skull, platform::MeshFactory::Sphere(FigurePart::kHeadRadius), look.skin);
}

constexpr std::array<platform::Color, 4> kCivilianClothes{{
    {0.35f, 0.55f, 0.85f}, {0.9f, 0.85f, 0.55f}, {0.55f, 0.8f, 0.5f}, {0.85f, 0.6f, 0.75f}}};
constexpr std::array<platform::Color, 3> kSkins{{
    {0.85f, 0.7f, 0.55f}, {0.6f, 0.45f, 0.32f}, {0.95f, 0.8f, 0.68f}}};

}  // namespace

FigureLook FigureLook::Of(FigureKind kind, int variant) {
  const std::size_t at = static_cast<std::size_t>(variant < 0 ? -variant : variant);
  const platform::Color skin = kSkins[at % kSkins.size()];
  switch (kind) {
    case FigureKind::Civilian:
      return {Plain(kCivilianClothes[at % kCivilianClothes.size()]), Plain(skin)};
    case FigureKind::Runner:
      return {Plain({0.95f, 0.75f, 0.1f}), Plain(skin)};
    case FigureKind::Enemy:
    case FigureKind::Wanderer:
      break;
  }
  return {Plain(at % 2 ? platform::Color(0.12f, 0.12f, 0.14f) : platform::Color(0.8f, 0.15f, 0.1f)),
          Plain(skin)};
}

void FigureLook::Dress(const TargetFigurePart& figure) const {
  Draw(*figure.figure.body, platform::MeshFactory::Box(FigurePart::kBodySize), cloth);
  Draw(*figure.figure.head, platform::MeshFactory::Sphere(FigurePart::kHeadRadius), skin);
  for (GameObject* deadBody : figure.deadBodies) {
    if (deadBody) DressDeadBody(*deadBody, *this);
  }
}

}  // namespace scenes
