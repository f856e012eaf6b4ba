#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Random.h"
#include "platform/base/TimerQueue.h"
#include "platform/scene/CloneContext.h"
#include "platform/scene/DelayedCalls.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RoutineRunner.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/SceneLoad.h"
#include "platform/scene/Services.h"
#include "platform/scene/Time.h"
#include "platform/scene/TriggerSink.h"

namespace platform {

/// The scene world: the scenes and the kept scene, loads, object look-ups and
/// creation, removals, deferred work, the clock and the seeded generator. It is
/// all that objects, components and transforms call; the services are reached
/// by type through services(). The engine is a world that also owns the
/// services and runs the frame, so the frame steps below are protected.
class World : public TriggerSink {
 public:
  World(SceneList scenes, std::uint32_t seed);
  virtual ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  Random& random() { return random_; }
  const SceneList& sceneList() const { return sceneList_; }

  // Services
  Services& services() { return services_; }
  template <class T>
  T& Service() const {
    return services_.Get<T>();
  }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Scenes
  Scene& activeScene() { return *activeScene_; }
  /// Replaces the active scene right away; called during a frame, it waits
  /// for the frame's load step like LoadScene.
  bool LoadSceneNow(int buildIndex);
  /// Replaces the active scene at this frame's load step; the last request wins.
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneInBackground(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneInBackground(std::string_view name);
  /// Moves the object's whole hierarchy out of its scene so that it survives loads.
  void KeepAcrossLoads(GameObject& object);

  // Objects
  GameObject& CreateObject(std::string name) { return activeScene_->CreateObject(std::move(name)); }
  /// A copy of the original with its children, components and field values,
  /// placed at a world position and rotation, under `parent` or in the active scene.
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  /// The first active object of that name.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  /// Components of active objects, enabled or not.
  template <class T>
  T* FindObjectOfType() const {
    for (GameObject* object : ActiveObjects()) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (GameObject* object : ActiveObjects()) {
      for (T* component : object->GetComponents<T>()) found.push_back(component);
    }
    return found;
  }

  // Removal
  /// Removes at once: the hooks run now and references read absent from here on.
  void RemoveNow(GameObject& object) { lifecycle_.Remove(object); }
  void RemoveNow(Component& component) { lifecycle_.Remove(component); }
  /// Removes at the end of this frame.
  void RemoveAtEndOfFrame(Object& target);
  /// Removes once that many seconds of scaled game time have passed.
  void RemoveAfter(Object& target, float seconds);

  // Deferred work, for components
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  RoutineRunner& routines() { return routines_; }

 protected:
  // Frame steps, for the engine's frame
  void BeginFrame() { inFrame_ = true; }
  void RunStarts() { lifecycle_.RunStarts(); }
  void RunFixedUpdate() { lifecycle_.RunFixedUpdate(); }
  /// Update in execution order, then due delayed calls, then due routines.
  void RunUpdate();
  void RunLateUpdate() { lifecycle_.RunLateUpdate(); }
  /// A requested load happens here; background loads advance.
  void RunLoadStep();
  void RunGui() { lifecycle_.RunGui(); }
  /// Removals asked for now and due, end-of-frame routine waits, then memory.
  void EndFrame();
  void SetFocus(bool hasFocus);
  /// Calls every quit hook, then unloads every scene. Runs once.
  void Shutdown();
  void SendTrigger(GameObject& object, Collider& other, bool entered) override {
    lifecycle_.SendTrigger(object, other, entered);
  }
  /// A new scene has gone live.
  virtual void SceneActivated() {}

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;
  friend class Transform;

  void HierarchyChanged(GameObject& object);
  void ComponentAdded(Component& component) { lifecycle_.ComponentAdded(component); }
  void SetEnabled(Component& component, bool enabled) { lifecycle_.SetEnabled(component, enabled); }

  std::optional<int> ResolveScene(std::string_view name) const;
  static std::shared_ptr<SceneLoad> FailedLoad(int buildIndex);
  std::unique_ptr<Scene> BuildScene(int buildIndex);
  void Activate(std::unique_ptr<Scene> scene);
  void Unload(Scene& scene);
  void Remove(Object& target);
  void MoveToScene(GameObject& root, Scene& scene);
  GameObject& CloneTree(const GameObject& original, Scene& scene, Transform* parent,
                        CloneContext& context);
  std::vector<GameObject*> AllObjects() const;
  std::vector<GameObject*> ActiveObjects() const;
  void FreeRemoved();

  SceneList sceneList_;
  Time time_;
  Random random_;
  Services services_;
  RoutineRunner routines_{time_};
  DelayedCalls delayedCalls_{time_};
  Lifecycle lifecycle_{routines_, delayedCalls_};
  TimerQueue<Ref<Object>> timedRemovals_;
  std::vector<Ref<Object>> endOfFrameRemovals_;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> keptScene_;  // objects that survive loads
  std::optional<int> requestedLoad_;
  std::vector<std::shared_ptr<SceneLoad>> backgroundLoads_;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  bool shutDown_ = false;
};

}  // namespace platform
