/*
 * Ties a named object to its scene, its components and its built-in transform, and reports changes
 * to the engine, which decides what hooks follow.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
  return scene_->engine();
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
  // Setting the same value again causes no hierarchy refresh.
  if (active == activeSelf_) return;
  activeSelf_ = active;
  engine().HierarchyChanged(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  // The owner is set before the engine hears of the component, since the component reaches the
  // engine through it.
  added.owner_ = this;
  components_.push_back(std::move(component));
  engine().ComponentAdded(added);
  return added;
}

void GameObject::MarkRemoved() {
  Object::MarkRemoved();
  // The transform is a separate Object with its own life, so references to it expire only if it is
  // marked too.
  transform_.MarkRemoved();
}

void GameObject::SweepRemovedComponents() {
  std::erase_if(components_, [](const auto& component) { return !component->IsAlive(); });
}

}  // namespace platform
