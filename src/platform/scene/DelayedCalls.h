#pragma once

#include <string_view>

#include "platform/base/TimerQueue.h"
#include "platform/scene/ComponentOperations.h"

namespace platform {

class Component;
class Time;

/// Calls of a component's named operations after a delay in scaled game
/// time: they stretch in slow motion, stand still at time scale 0, go on
/// while the object is inactive, and are dropped with the component.
class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time_(time) {}

  /// Schedules the call; an operation the class does not declare is logged and dropped.
  void Schedule(Component& target, std::string_view operation, float seconds);
  /// Drops pending calls of that operation, or all of them for an empty name.
  void Cancel(Component& target, std::string_view operation);
  bool IsPending(const Component& target, std::string_view operation) const;
  /// Makes every call that has fallen due, in due order.
  void FireDue();
  /// A component with pending calls was removed: its calls go before its memory does.
  void NoteRemovedTarget() { hasRemovedTargets_ = true; }
  /// Forgets the calls of removed components.
  void DropRemoved();
  std::size_t size() const { return queue_.size(); }

 private:
  // Raw pointers keep the queue small; DropRemoved runs before removed
  // components are freed, so a pointer here always points at a live allocation.
  struct Call {
    Component* target;
    const ComponentOperations::Entry* operation;
  };

  const Time& time_;
  TimerQueue<Call> queue_;
  bool hasRemovedTargets_ = false;
};

}  // namespace platform
