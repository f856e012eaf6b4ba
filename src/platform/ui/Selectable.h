#pragma once

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Image;

/// Base of the widgets that take pointer presses (Button, Slider). The event
/// system calls the pointer hooks only while the widget is interactable and
/// enabled in an active object. A non-interactable widget still catches the
/// pointer, so nothing below it gets the press.
///
/// The widget tints its target image by its state: normal, highlighted while
/// the mouse is over it, pressed while a press that began on it is held over
/// it, disabled while not interactable. The tint multiplies the image's colour.
class Selectable : public Component {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  // Scene-set fields
  bool interactable = true;
  /// The image tinted; null: the Image on the widget's own object.
  Ref<Image> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f};
  Color pressedColor{0.78f, 0.78f, 0.78f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Interactable, enabled and active: pointer hooks reach it.
  bool IsInteractive() const { return interactable && IsActiveAndEnabled(); }
  /// What the widget shows this frame.
  State CurrentState() const;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  /// Tints the target image after the frame's scripts, which may switch `interactable`.
  void LateUpdate() override;
  /// A widget switched off leaves its image untinted.
  void OnDisable() override;

 private:
  friend class EventSystem;

  Image* Target() const;
  void Tint(Color color) const;

  // Pointer hooks, positions in screen pixels from the bottom-left.
  /// A press began over this widget.
  virtual void OnPointerDown(Vector2) {}
  /// Each frame a press that began here stays down, wherever the pointer is.
  virtual void OnDrag(Vector2) {}
  /// A press that began here ended over this widget.
  virtual void OnPointerClick() {}
};

}  // namespace platform
