#include "platform/scene/GameObject.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/Ref.h"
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

void GameObject::SendMessageUpwards(std::string_view name, const MessageArgument& argument,
                                    SendMessageOptions options) {
  // A receiver may remove, move or deactivate objects of the chain: the walk
  // follows the chain as it was, and asks each receiver again just before its call.
  std::vector<std::pair<Ref<Component>, const ComponentOperations::Entry*>> receivers;
  for (Transform* t = &transform_; t; t = t->parent()) {
    for (const auto& component : t->gameObject().components_) {
      const ComponentOperations::Entry* entry = component->Operations().Find(name);
      if (entry && (entry->message || entry->call)) receivers.emplace_back(component.get(), entry);
    }
  }
  bool received = false;
  for (const auto& [receiver, entry] : receivers) {
    Component* component = receiver.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    received = true;
    if (entry->message) {
      (component->*entry->message)(argument);
    } else {
      (component->*entry->call)();
    }
  }
  if (!received && options == SendMessageOptions::RequireReceiver) {
    Log::Write("Message '" + std::string(name) + "' sent upwards from '" + name_ +
               "' reached no receiver");
  }
}

void GameObject::MarkRemoved() {
  Object::MarkRemoved();
  transform_.MarkRemoved();
}

void GameObject::SweepRemovedComponents() {
  std::erase_if(components_, [](const auto& component) { return !component->IsAlive(); });
}

}  // namespace platform
