#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/HookList.h"

namespace platform {

class Collider;
class Component;
class DelayedCalls;
class GameObject;
class RoutineRunner;

/// Calls the component hooks that follow from activity: Awake, OnEnable,
/// Start, OnDisable and OnDestroy as objects are activated, enabled and
/// removed, and keeps the lists the per-frame passes walk.
class Lifecycle {
 public:
  Lifecycle(RoutineRunner& routines, DelayedCalls& delayedCalls)
      : routines_(routines), delayedCalls_(delayedCalls) {}

  /// Recomputes activity for the object and its subtree after its active flag,
  /// parent or scene changed, and calls the hooks that follow.
  void Refresh(GameObject& object);
  void ComponentAdded(Component& component);
  void SetEnabled(Component& component, bool enabled);

  /// Start of every component that became enabled in an active object since
  /// the last call; those that do so during this call wait for the next.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunGui();
  void RunQuit(const std::vector<GameObject*>& objects);
  void SendTrigger(GameObject& object, Collider& other, bool entered);
  void RunFocus(const std::vector<GameObject*>& objects, bool hasFocus);

  /// OnDisable and OnDestroy for the subtree, then marks it removed.
  void Remove(GameObject& object);
  void Remove(Component& component);
  /// Forgets removed components; call before their memory goes.
  void Purge();

 private:
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void Enable(Component& component);
  void Disable(Component& component);
  void StartRunning(Component& component);
  void StopRunning(Component& component);
  void Destroy(Component& component);

  RoutineRunner& routines_;
  DelayedCalls& delayedCalls_;
  HookList fixedUpdates_{Component::kFixedUpdateHook};
  HookList updates_{Component::kUpdateHook};
  HookList lateUpdates_{Component::kLateUpdateHook};
  HookList guis_{Component::kGuiHook};
  std::vector<Component*> pendingStarts_;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace platform
