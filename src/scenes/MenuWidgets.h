#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/base/Rect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace scenes {

/// The pieces the menu screens are made of, laid out in units of a 1280 x 720
/// screen that grows and shrinks with the real one. Rectangles are the
/// bottom-left corner and size inside the parent's rectangle.
class MenuWidgets {
 public:
  /// A root canvas scaled from 1280 x 720.
  static platform::GameObject& Canvas(platform::Scene& scene, std::string name);
  /// A panel that covers what lies below it, so that only its own buttons take presses.
  static platform::GameObject& Panel(platform::Scene& scene, std::string name,
                                     platform::GameObject& parent, platform::Rect rect,
                                     bool active = true);
  /// Gives an existing object its rectangle inside its parent's (it must be under a canvas).
  static platform::GameObject& Fit(platform::GameObject& object, platform::Rect rect);
  /// A rectangle that neither draws nor catches the pointer: a container.
  static platform::GameObject& Area(platform::Scene& scene, std::string name,
                                    platform::GameObject& parent, platform::Rect rect,
                                    bool active = true);
  /// A button with its caption, calling `onClick` when clicked.
  static platform::Button& Button(platform::Scene& scene, std::string name,
                                  platform::GameObject& parent, platform::Rect rect,
                                  std::string caption, std::function<void()> onClick);
  static platform::Text& Label(platform::Scene& scene, std::string name,
                               platform::GameObject& parent, platform::Rect rect, std::string text,
                               bool active = true);
  /// A button whose first child is its lock, an image that does not catch the pointer.
  static platform::Button& LockedButton(platform::Scene& scene, std::string name,
                                        platform::GameObject& parent, platform::Rect rect,
                                        std::string caption, std::function<void()> onClick,
                                        std::string lockName);

  /// A click handler that calls the component's operation while it lives.
  template <class T, class... Args>
  static std::function<void()> Call(T& component, void (T::*operation)(Args...),
                                    std::decay_t<Args>... args) {
    return [target = platform::Ref<T>(component), operation, args...] {
      if (T* live = target.Get()) (live->*operation)(args...);
    };
  }
};

}  // namespace scenes
