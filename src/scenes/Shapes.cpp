#include "scenes/Shapes.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace scenes {

std::shared_ptr<platform::Material> Shapes::Plain(platform::Color color) {
  auto material = std::make_shared<platform::Material>();
  material->SetColor(color);
  return material;
}

void Shapes::Draw(platform::GameObject& object, std::shared_ptr<platform::Mesh> mesh,
                  std::shared_ptr<platform::Material> material) {
  object.AddComponent<platform::MeshFilter>().sharedMesh = std::move(mesh);
  object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::move(material));
}

std::shared_ptr<platform::Material> Shapes::DaySky() {
  auto sky = std::make_shared<platform::Material>("Skybox");
  sky->SetColor("_SkyTint", {0.35f, 0.55f, 0.85f});
  sky->SetColor("_HorizonColor", {0.8f, 0.85f, 0.9f});
  sky->SetColor("_GroundColor", {0.4f, 0.38f, 0.33f});
  return sky;
}

}  // namespace scenes
