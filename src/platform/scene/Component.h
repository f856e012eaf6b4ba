#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/scene/ComponentOperations.h"
#include "platform/scene/MessageArgument.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Services.h"

namespace platform {

class Collider;
class GameObject;
class Transform;
class World;

/// Behaviour attached to a scene object. The engine calls the hooks below;
/// each has an empty default. Derived classes override them (they may do so
/// in any access section) but never call the defaults: a default body tells
/// the engine the class has no such hook, so it stops calling it.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  /// The engine's service of that type.
  template <class T>
  T& Service() const {
    return services().Get<T>();
  }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// Per-frame hooks of classes with a lower order run first; 0 by default.
  virtual int ExecutionOrder() const { return 0; }
  /// This class's named operations, for calls and routines started by name.
  virtual const ComponentOperations& Operations() const;
  /// A copy with the same field values, for creation from a template.
  virtual std::unique_ptr<Component> Clone() const = 0;

  // Delayed calls, counted in scaled game time.
  /// Calls the named operation after that many seconds; an unknown name is logged.
  void CallLater(std::string_view operation, float seconds);
  /// Drops pending calls of that operation, or all of them for an empty name.
  void CancelCalls(std::string_view operation = {});
  bool IsCallPending(std::string_view operation) const;

  /// GameObject::SendMessageUpwards from this component's object.
  void SendMessageUpwards(std::string_view name, const MessageArgument& argument = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  // Routines, which stop when the object is deactivated or removed.
  RoutineId StartRoutine(Routine routine);
  /// Starts a routine of this class's operation table; an unknown name is logged.
  RoutineId StartRoutine(std::string_view name);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  Component() = default;
  // Copies keep the scene-set fields and the enabled flag, nothing of the
  // original's engine state.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class DelayedCalls;
  friend class GameObject;
  friend class World;
  friend class HookList;
  friend class Lifecycle;
  friend class RoutineRunner;

  // Hooks, in the order they first fire.
  /// Once, when the object is first active, even while the component is disabled.
  virtual void Awake() {}
  /// Each time it becomes enabled in an active object.
  virtual void OnEnable() {}
  /// Once, at the start of the first frame on which it is enabled in an active object.
  virtual void Start() {}
  /// Each physics step, before the world steps.
  virtual void FixedUpdate() { skippedHooks_ |= kFixedUpdateHook; }
  /// After a physics step, when a collider enters a trigger of this object or this one enters.
  virtual void OnTriggerEnter(Collider&) {}
  /// After a physics step, when that contact ends.
  virtual void OnTriggerExit(Collider&) {}
  /// Each frame.
  virtual void Update() { skippedHooks_ |= kUpdateHook; }
  /// Each frame, after every component's Update.
  virtual void LateUpdate() { skippedHooks_ |= kLateUpdateHook; }
  /// Each frame while the immediate-mode overlay is drawn.
  virtual void OnGUI() { skippedHooks_ |= kGuiHook; }
  /// Each time it stops being enabled in an active object.
  virtual void OnDisable() {}
  /// When it or its object is removed, or its scene unloads; only after Awake.
  virtual void OnDestroy() {}
  /// When the app quits, before the scenes unload.
  virtual void OnApplicationQuit() {}
  /// When the window gains or loses the focus (the game pauses on losing it).
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  Services& services() const;

  static constexpr std::uint8_t kFixedUpdateHook = 1;
  static constexpr std::uint8_t kUpdateHook = 2;
  static constexpr std::uint8_t kLateUpdateHook = 4;
  static constexpr std::uint8_t kGuiHook = 8;

  GameObject* owner_ = nullptr;
  std::uint64_t sequence_ = 0;  // creation order, to break ties between equal execution orders
  int executionOrder_ = 0;      // ExecutionOrder(), read once when added
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableHookCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool running_ = false;           // started and enabled in an active object: per-frame hooks run
  std::uint8_t listedHooks_ = 0;   // hook lists that hold this component
  std::uint8_t skippedHooks_ = 0;  // hooks this class turned out not to have
  int routineCount_ = 0;
  int pendingCalls_ = 0;
};

/// Gives a component class its Clone from its copy constructor:
/// `class Gun : public Cloneable<Gun> { ... };`
template <class Self, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

}  // namespace platform
