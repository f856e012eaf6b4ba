#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {
}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  Scene& owner = parent ? parent->gameObject().scene() : *this;
  GameObject& object = owner.NewObject(std::move(name), parent);
  world_->HierarchyChanged(object);
  return object;
}

GameObject& Scene::CreateTemplate(std::string name) {
  GameObject& object = NewObject(std::move(name), nullptr);
  object.isTemplate_ = true;
  return object;
}

GameObject& Scene::NewObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) {
    object.transform_.AttachTo(parent);
    object.isTemplate_ = parent->gameObject().isTemplate_;
  }
  return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    if (object->IsAlive() && !object->transform().parent()) roots.push_back(object.get());
  }
  return roots;
}

std::vector<GameObject*> Scene::Objects() const {
  std::vector<GameObject*> all;
  all.reserve(objects_.size());
  for (const auto& object : objects_) {
    if (object->IsAlive()) all.push_back(object.get());
  }
  return all;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  auto found = std::find_if(objects_.begin(), objects_.end(),
                            [&](const auto& owned) { return owned.get() == &object; });
  if (found == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> released = std::move(*found);
  objects_.erase(found);
  return released;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

void Scene::SweepRemoved() {
  if (!hasRemovals_) return;
  hasRemovals_ = false;
  std::erase_if(objects_, [](const auto& object) { return !object->IsAlive(); });
  for (const auto& object : objects_) object->SweepRemovedComponents();
}

}  // namespace platform
