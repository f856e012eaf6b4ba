#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class World;
class GameObject;
class Transform;

/// A loaded scene: it owns its objects, templates included. A scene is built
/// before it goes live; only then do its objects become active and their hooks run.
class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// Index in the build list; -1 for scenes that are not in it.
  int buildIndex() const { return buildIndex_; }
  World& world() const { return *world_; }
  bool isLive() const { return live_; }
  /// Its objects are being removed because it unloads; removal hooks may ask.
  bool isUnloading() const { return unloading_; }
  /// A part of the scene bakes the navigation mesh from the ground it chooses: the
  /// engine's bake of every static collider, when the scene goes live, is left out.
  bool bakesOwnNavigation() const { return bakesOwnNavigation_; }
  void SetBakesOwnNavigation(bool own) { bakesOwnNavigation_ = own; }

  /// A new object, at the root or under a parent (in the parent's scene).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// A template: never active itself, copied into play with World::Instantiate.
  /// Objects created under it are part of the template.
  GameObject& CreateTemplate(std::string name);

  std::vector<GameObject*> RootObjects() const;
  /// Every object that is not removed, templates included, in creation order.
  std::vector<GameObject*> Objects() const;

 private:
  friend class World;
  friend class Lifecycle;

  GameObject& NewObject(std::string name, Transform* parent);
  std::unique_ptr<GameObject> Release(GameObject& object);
  void Adopt(std::unique_ptr<GameObject> object);
  void NoteRemoval() { hasRemovals_ = true; }
  /// Frees removed objects and components.
  void SweepRemoved();

  World* world_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  bool unloading_ = false;
  bool hasRemovals_ = false;
  bool bakesOwnNavigation_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace platform
