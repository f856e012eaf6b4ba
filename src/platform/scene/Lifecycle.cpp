#include "platform/scene/Lifecycle.h"

#include <algorithm>

#include "platform/scene/DelayedCalls.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineRunner.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

bool ShouldBeActive(const GameObject& object) {
  if (!object.IsAlive() || object.isTemplate() || !object.activeSelf()) return false;
  const Transform* parent = object.transform().parent();
  return parent ? parent->gameObject().activeInHierarchy() : object.scene().isLive();
}

// Hooks may add components or children; walk what was there when the step began.
std::vector<Component*> ComponentsOf(const GameObject& object) {
  std::vector<Component*> snapshot;
  snapshot.reserve(object.components().size());
  for (const auto& component : object.components()) snapshot.push_back(component.get());
  return snapshot;
}

std::vector<Transform*> ChildrenOf(const GameObject& object) {
  return object.transform().children();
}

}  // namespace

void Lifecycle::Refresh(GameObject& object) {
  const bool active = ShouldBeActive(object);
  if (active == object.activeInHierarchy_) return;  // nothing below can change either
  object.activeInHierarchy_ = active;
  if (active) {
    Activate(object);
  } else {
    Deactivate(object);
  }
  for (Transform* child : ChildrenOf(object)) Refresh(child->gameObject());
}

void Lifecycle::Activate(GameObject& object) {
  for (Component* component : ComponentsOf(object)) {
    if (!object.activeInHierarchy_) return;  // a hook deactivated it again
    if (!component->IsAlive()) continue;
    if (!component->awoken_) {
      component->awoken_ = true;
      component->Awake();
    }
    if (component->enabled_ && object.activeInHierarchy_) Enable(*component);
  }
}

void Lifecycle::Deactivate(GameObject& object) {
  for (Component* component : ComponentsOf(object)) {
    if (!component->IsAlive()) continue;
    routines_.StopAll(*component);
    Disable(*component);
  }
}

void Lifecycle::ComponentAdded(Component& component) {
  component.sequence_ = nextSequence_++;
  component.executionOrder_ = component.ExecutionOrder();
  GameObject& object = component.gameObject();
  if (!object.activeInHierarchy_) return;
  component.awoken_ = true;
  component.Awake();
  if (component.enabled_ && object.activeInHierarchy_ && component.IsAlive()) Enable(component);
}

void Lifecycle::SetEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  if (!component.gameObject().activeInHierarchy_ || !component.IsAlive()) return;
  if (enabled) {
    Enable(component);
  } else {
    Disable(component);
  }
}

void Lifecycle::Enable(Component& component) {
  if (component.enableHookCalled_) return;
  component.enableHookCalled_ = true;
  component.OnEnable();
  if (!component.enableHookCalled_) return;  // OnEnable disabled it again
  if (component.started_) {
    StartRunning(component);
  } else if (!component.startQueued_) {
    component.startQueued_ = true;
    pendingStarts_.push_back(&component);
  }
}

void Lifecycle::Disable(Component& component) {
  if (!component.enableHookCalled_) return;
  component.enableHookCalled_ = false;
  StopRunning(component);
  component.OnDisable();
}

void Lifecycle::StartRunning(Component& component) {
  component.running_ = true;
  fixedUpdates_.Add(component);
  updates_.Add(component);
  lateUpdates_.Add(component);
  guis_.Add(component);
}

void Lifecycle::StopRunning(Component& component) {
  if (!component.running_) return;
  component.running_ = false;
  fixedUpdates_.MarkStale();
  updates_.MarkStale();
  lateUpdates_.MarkStale();
  guis_.MarkStale();
}

void Lifecycle::RunStarts() {
  std::vector<Component*> due;
  due.swap(pendingStarts_);
  for (Component* component : due) {
    component->startQueued_ = false;
    // Disabled again before its first frame: it starts when next enabled.
    if (!component->IsAlive() || !component->enableHookCalled_ || component->started_) continue;
    component->started_ = true;
    component->Start();
    if (component->enableHookCalled_ && component->IsAlive()) StartRunning(*component);
  }
}

void Lifecycle::RunFixedUpdate() {
  fixedUpdates_.Run([](Component& component) { component.FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
  updates_.Run([](Component& component) { component.Update(); });
}

void Lifecycle::RunLateUpdate() {
  lateUpdates_.Run([](Component& component) { component.LateUpdate(); });
}

void Lifecycle::RunGui() {
  guis_.Run([](Component& component) { component.OnGUI(); });
}

void Lifecycle::RunQuit(const std::vector<GameObject*>& objects) {
  for (GameObject* object : objects) {
    if (!object->activeInHierarchy_) continue;
    for (Component* component : ComponentsOf(*object)) {
      if (component->IsAlive() && component->enableHookCalled_) component->OnApplicationQuit();
    }
  }
}

void Lifecycle::RunFocus(const std::vector<GameObject*>& objects, bool hasFocus) {
  for (GameObject* object : objects) {
    if (!object->activeInHierarchy_) continue;
    for (Component* component : ComponentsOf(*object)) {
      if (component->IsAlive() && component->enableHookCalled_) {
        component->OnApplicationFocus(hasFocus);
      }
    }
  }
}

void Lifecycle::SendTrigger(GameObject& object, Collider& other, bool entered) {
  if (!object.activeInHierarchy_) return;
  for (Component* component : ComponentsOf(object)) {
    if (!component->IsAlive()) continue;
    if (entered) {
      component->OnTriggerEnter(other);
    } else {
      component->OnTriggerExit(other);
    }
  }
}

void Lifecycle::Remove(GameObject& object) {
  if (!object.IsAlive()) return;
  std::vector<GameObject*> subtree{&object};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* child : ChildrenOf(*subtree[i])) subtree.push_back(&child->gameObject());
  }
  for (GameObject* member : subtree) {
    if (member->activeInHierarchy_) {
      member->activeInHierarchy_ = false;
      Deactivate(*member);
    }
  }
  const bool unloading = object.scene().isUnloading();
  for (GameObject* member : subtree) {
    // A removal hook may move a child out to outlive its parent (a camera
    // riding a bullet); an unloading scene takes everything with it.
    if (!unloading && !member->transform().IsChildOf(object.transform())) continue;
    for (Component* component : ComponentsOf(*member)) Destroy(*component);
    member->MarkRemoved();
  }
  object.transform().Detach();
  object.scene().NoteRemoval();
}

void Lifecycle::Remove(Component& component) {
  if (!component.IsAlive()) return;
  routines_.StopAll(component);
  Disable(component);
  Destroy(component);
  component.gameObject().scene().NoteRemoval();
}

void Lifecycle::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  routines_.StopAll(component);
  if (component.awoken_) component.OnDestroy();
  component.MarkRemoved();
  component.running_ = false;
  if (component.pendingCalls_ > 0) delayedCalls_.NoteRemovedTarget();
}

void Lifecycle::Purge() {
  std::erase_if(pendingStarts_, [](Component* component) { return !component->IsAlive(); });
  for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_, &guis_}) {
    list->MarkStale();
    list->Tidy();
  }
}

}  // namespace platform
