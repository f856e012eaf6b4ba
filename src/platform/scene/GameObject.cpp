#include "platform/scene/GameObject.h"

#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {
}

GameObject::~GameObject() = default;

World& GameObject::world() const {
  return scene_->world();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Write("Layer " + std::to_string(layer) + " refused for '" + name_ +
               "': layers are 0 to 31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  world().HierarchyChanged(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = this;
  components_.push_back(std::move(component));
  world().ComponentAdded(added);
  return added;
}

void GameObject::MarkRemoved() {
  Object::MarkRemoved();
  transform_.MarkRemoved();
}

void GameObject::SweepRemovedComponents() {
  std::erase_if(components_, [](const auto& component) { return !component->IsAlive(); });
}

}  // namespace platform
