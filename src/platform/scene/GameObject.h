#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/MessageArgument.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace platform {

class World;
class Scene;

/// A scene object: a name, a tag, a layer, an active flag, a transform in the
/// hierarchy, and the components that give it behaviour. Its scene owns it.
class GameObject : public Object {
 public:
  static constexpr int kLayerCount = 32;

  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  /// 0 to 31; other values are refused with a log line.
  void SetLayer(int layer);

  // Activity.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself, under active parents, in a running scene, and not a template.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  /// Templates are never active; they are copied with World::Instantiate.
  bool isTemplate() const { return isTemplate_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  World& world() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AddComponent(std::move(component));
    return added;
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (!component->IsAlive()) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  /// GetComponent for a final class: a type comparison instead of a cast, for hot paths.
  template <class T>
  T* GetComponentExact() const {
    static_assert(std::is_final_v<T>, "only a final class has no derived types to miss");
    for (const auto& component : components_) {
      if (typeid(*component) == typeid(T) && component->IsAlive()) {
        return static_cast<T*>(component.get());
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found);
    return found;
  }
  /// This object's first, then its children's, depth first; inactive objects
  /// are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  /// This object's first, then each parent's up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the operation of that name with the argument on every enabled
  /// component of an active object, this one first, then each parent up to the
  /// root. An operation without a parameter is called without the argument;
  /// routines are not started. No receiver at all is logged only when required.
  void SendMessageUpwards(std::string_view name, const MessageArgument& argument = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

 private:
  friend class World;
  friend class Lifecycle;
  friend class Scene;

  template <class T>
  void CollectComponents(std::vector<T*>& found) const {
    for (const auto& component : components_) {
      if (!component->IsAlive()) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    CollectComponents(found);
    for (Transform* child : transform_.children()) {
      child->gameObject().CollectInChildren(found, includeInactive);
    }
  }
  void MarkRemoved();
  void SweepRemovedComponents();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
