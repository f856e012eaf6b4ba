#include "platform/render/Renderer.h"

namespace platform {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
}

std::shared_ptr<Material> Renderer::material() {
  std::shared_ptr<Material> shared = sharedMaterial();
  if (!shared) return nullptr;
  if (shared != ownMaterial_.value) {
    auto own = std::make_shared<Material>(*shared);
    own->SetName(shared->name() + " (Instance)");
    ownMaterial_.value = own;
    materials_.front() = std::move(own);
  }
  return ownMaterial_.value;
}

}  // namespace platform
