#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

/// Listeners of a widget event (a click, a changed value). A copy of a widget
/// keeps its listeners, as scene-set wiring does.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; an empty function is ignored.
  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  /// Calls the listeners in the order they were added. It walks a snapshot:
  /// a listener may add or remove listeners, or remove the widget itself.
  void Invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace platform
