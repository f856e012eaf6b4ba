#pragma once

#include <memory>
#include <string_view>

#include "platform/ComponentOperations.h"
#include "platform/Object.h"
#include "platform/TimerQueue.h"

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
  void Cancel(const Component& target, std::string_view operation);
  bool IsPending(const Component& target, std::string_view operation) const;
  /// Makes every call that has fallen due, in due order.
  void FireDue();
  /// Forgets the calls of removed components.
  void DropRemoved();
  std::size_t size() const { return queue_.size(); }

 private:
  struct Call {
    Component* target;
    std::shared_ptr<ObjectLife> life;
    ComponentOperations::Call operation;
    std::string_view name;
  };

  const Time& time_;
  TimerQueue<Call> queue_;
};

}  // namespace platform
