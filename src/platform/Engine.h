#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationSystem.h"
#include "platform/AppIdentity.h"
#include "platform/AudioMixer.h"
#include "platform/CloneContext.h"
#include "platform/DelayedCalls.h"
#include "platform/Drawables.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InstalledApps.h"
#include "platform/Lifecycle.h"
#include "platform/Navigation.h"
#include "platform/Overlay.h"
#include "platform/PhysicsWorld.h"
#include "platform/Presenter.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/Ref.h"
#include "platform/RoutineRunner.h"
#include "platform/Scene.h"
#include "platform/SceneList.h"
#include "platform/SceneLoad.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/TimerQueue.h"
#include "platform/TweenSystem.h"
#include "platform/UrlOpener.h"

namespace platform {

struct EngineSettings {
  SceneList scenes;
  std::filesystem::path dataFolder;
  std::uint32_t seed = 0;
  std::filesystem::path streamingAssetsFolder;
};

/// The engine: it owns the scenes, the clock and the services, and runs
/// the frame. Everything runs on the thread that calls RunFrame.
class Engine {
 public:
  explicit Engine(EngineSettings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Services
  Time& time() { return time_; }
  Random& random() { return random_; }
  SettingsStore& settings() { return settings_; }
  const SceneList& sceneList() const { return sceneList_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  const std::filesystem::path& streamingAssetsFolder() const { return streamingAssetsFolder_; }
  PhysicsWorld& physics() { return physics_; }
  Navigation& navigation() { return navigation_; }
  AnimationSystem& animations() { return animations_; }
  AudioMixer& audio() { return audio_; }
  Input& input() { return input_; }
  EventSystem& eventSystem() { return eventSystem_; }
  TweenSystem& tweens() { return tweens_; }
  Overlay& overlay() { return overlay_; }
  Screen& screen() { return screen_; }
  UrlOpener& urlOpener() { return urlOpener_; }
  AppIdentity& appIdentity() { return appIdentity_; }
  InstalledApps& installedApps() { return installedApps_; }
  Reachability& reachability() { return reachability_; }
  Drawables& drawables() { return drawables_; }

  // The frame
  /// Runs one frame that advances real time by `realDelta` seconds.
  void RunFrame(double realDelta);
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Calls every quit hook, then unloads every scene. Runs once.
  void Shutdown();
  /// The window calls this when it gains or loses the focus.
  void SetFocus(bool hasFocus);
  /// What draws each frame; null (headless) draws nothing. Not owned.
  void SetPresenter(Presenter* presenter) { presenter_ = presenter; }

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

  // For services
  /// Calls OnTriggerEnter or OnTriggerExit on the components of an active object.
  void SendTrigger(GameObject& object, Collider& other, bool entered) {
    lifecycle_.SendTrigger(object, other, entered);
  }

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;
  friend class Transform;

  // Frame steps
  void RunPhysicsSteps();
  void SampleInput();
  void RunFrameWork();
  void RunLoadStep();
  void Draw();
  void EndFrame();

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
  std::filesystem::path dataFolder_;
  std::filesystem::path streamingAssetsFolder_;
  Time time_;
  Random random_;
  SettingsStore settings_;
  RoutineRunner routines_{time_};
  DelayedCalls delayedCalls_{time_};
  Lifecycle lifecycle_{routines_, delayedCalls_};
  TimerQueue<Ref<Object>> timedRemovals_;
  Screen screen_;
  Drawables drawables_;  // before the scenes, whose unload unlists their items
  Input input_;
  UrlOpener urlOpener_;
  AppIdentity appIdentity_;
  InstalledApps installedApps_;
  Reachability reachability_;
  PhysicsWorld physics_{*this};
  Navigation navigation_{*this};
  AnimationSystem animations_;
  AudioMixer audio_;
  EventSystem eventSystem_{*this};
  TweenSystem tweens_;
  Overlay overlay_{screen_};
  std::vector<Ref<Object>> endOfFrameRemovals_;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> keptScene_;  // objects that survive loads
  std::optional<int> requestedLoad_;
  std::vector<std::shared_ptr<SceneLoad>> backgroundLoads_;
  Presenter* presenter_ = nullptr;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  bool shutDown_ = false;
};

}  // namespace platform
