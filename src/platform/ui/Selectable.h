#pragma once

#include "platform/base/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

/// Base of the widgets that take pointer presses (Button, Slider). The event
/// system calls the pointer hooks only while the widget is interactable and
/// enabled in an active object. A non-interactable widget still catches the
/// pointer, so nothing below it gets the press.
class Selectable : public Component {
 public:
  // Scene-set fields
  bool interactable = true;

  /// Interactable, enabled and active: pointer hooks reach it.
  bool IsInteractive() const { return interactable && IsActiveAndEnabled(); }

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

 private:
  friend class EventSystem;

  // Pointer hooks, positions in screen pixels from the bottom-left.
  /// A press began over this widget.
  virtual void OnPointerDown(Vector2) {}
  /// Each frame a press that began here stays down, wherever the pointer is.
  virtual void OnDrag(Vector2) {}
  /// A press that began here ended over this widget.
  virtual void OnPointerClick() {}
};

}  // namespace platform
