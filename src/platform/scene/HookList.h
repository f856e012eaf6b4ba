#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

/// The components whose hook of one kind runs each frame, in execution order.
/// A pass walks the entries that were there when it began; components that
/// stop running are skipped, and dropped before the next pass.
class HookList {
 public:
  explicit HookList(std::uint8_t hook) : hook_(hook) {}

  void Add(Component& component) {
    if (component.skippedHooks_ & hook_ || component.listedHooks_ & hook_) return;
    component.listedHooks_ |= hook_;
    if (!items_.empty() && Before(component, *items_.back())) unsorted_ = true;
    items_.push_back(&component);
  }

  /// Call when a listed component may have stopped running or been removed.
  void MarkStale() { stale_ = true; }

  template <class Call>
  void Run(Call&& call) {
    Tidy();
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component& component = *items_[i];
      if (!component.running_) continue;
      call(component);
      if (component.skippedHooks_ & hook_) stale_ = true;
    }
  }

  /// Drops entries that no longer run, and restores the order.
  void Tidy() {
    if (stale_) {
      std::erase_if(items_, [this](Component* component) {
        if (component->running_ && !(component->skippedHooks_ & hook_)) return false;
        component->listedHooks_ &= static_cast<std::uint8_t>(~hook_);
        return true;
      });
      stale_ = false;
    }
    if (unsorted_) {
      std::sort(items_.begin(), items_.end(),
                [](const Component* a, const Component* b) { return Before(*a, *b); });
      unsorted_ = false;
    }
  }

  std::size_t size() const { return items_.size(); }

 private:
  static bool Before(const Component& a, const Component& b) {
    return a.executionOrder_ != b.executionOrder_ ? a.executionOrder_ < b.executionOrder_
                                                  : a.sequence_ < b.sequence_;
  }

  std::uint8_t hook_;
  std::vector<Component*> items_;
  bool stale_ = false;
  bool unsorted_ = false;
};

}  // namespace platform
