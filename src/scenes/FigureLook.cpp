#include "scenes/FigureLook.h"

#include <array>

#include "platform/render/MeshFactory.h"
#include "platform/scene/Scene.h"
#include "scenes/Shapes.h"

namespace scenes {

namespace {

using platform::GameObject;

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
  Shapes::Draw(torso, platform::MeshFactory::Box(FigurePart::kBodySize), look.cloth);
  GameObject& skull = scene.CreateObject("Skull", lying);
  skull.transform().SetLocalPosition({0, FigurePart::kHeadHeight, 0});
  Shapes::Draw(skull, platform::MeshFactory::Sphere(FigurePart::kHeadRadius), look.skin);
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
      return {Shapes::Plain(kCivilianClothes[at % kCivilianClothes.size()]), Shapes::Plain(skin)};
    case FigureKind::Runner:
      return {Shapes::Plain({0.95f, 0.75f, 0.1f}), Shapes::Plain(skin)};
    case FigureKind::Enemy:
    case FigureKind::Wanderer:
      break;
  }
  return {Shapes::Plain(at % 2 ? platform::Color(0.12f, 0.12f, 0.14f) : platform::Color(0.8f, 0.15f, 0.1f)),
          Shapes::Plain(skin)};
}

void FigureLook::Dress(const TargetFigurePart& figure) const {
  Shapes::Draw(*figure.figure.body, platform::MeshFactory::Box(FigurePart::kBodySize), cloth);
  Shapes::Draw(*figure.figure.head, platform::MeshFactory::Sphere(FigurePart::kHeadRadius), skin);
  for (GameObject* deadBody : figure.deadBodies) {
    if (deadBody) DressDeadBody(*deadBody, *this);
  }
}

}  // namespace scenes
