#pragma once

#include <vector>

#include "platform/base/Vector2.h"
#include "platform/scene/Ref.h"

namespace platform {

struct EngineSide;

class Canvas;
class Input;
class GameObject;
class Selectable;

/// What a pointer at a screen point lands on.
struct UiHit {
  /// The topmost object that catches the pointer, or null when the point is clear.
  GameObject* object = nullptr;
  /// The widget that takes the press: the first enabled Button or Slider on
  /// that object or above it. Null when the object blocks without one (a panel).
  Selectable* widget = nullptr;
};

/// Routes pointer presses, drags and clicks to the user-interface widgets.
///
/// What is on top is what is drawn last: a canvas of a higher sorting order
/// (equal orders: the one enabled later), then later in hierarchy order within
/// a canvas (a child above its parent, a later sibling above an earlier one).
/// Objects catch the pointer inside their RectLayout when they carry an enabled
/// Button or Slider, or an enabled Image with raycastTarget. Inactive objects,
/// disabled components and the subtrees of disabled canvases take no part.
///
/// A click is a press and a release over the same widget, from mouse button 0
/// or one finger. On a frame with touches the mouse is not read, so a device
/// that reports a tap both ways does not click twice.
class EventSystem {
 public:
  explicit EventSystem(const Input& input);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The frame
  /// The input step: presses, drags and releases of this frame's input.
  void Update(const EngineSide&);

  // Queries
  /// True while a pressing pointer (mouse button 0 down, held or released this
  /// frame, or a touch) is over an object that catches it: the game's cue not
  /// to treat the tap as a shot.
  bool IsPointerOverUI() const;
  /// True while the mouse (on a frame without touches) is over the widget.
  bool IsHovered(const Selectable& widget) const;
  /// True while a press that began on the widget is held over it.
  bool IsPressed(const Selectable& widget) const;
  /// The topmost catcher at a point in screen pixels from the bottom-left.
  UiHit Raycast(Vector2 screenPoint) const;
  /// Active root canvases, the one drawn first first.
  std::vector<Canvas*> CanvasesInDrawOrder() const;

  // Registration, for canvases
  /// From the canvas's OnEnable; a canvas enabled again moves to the top of its sorting order.
  void AddCanvas(Canvas& canvas);
  /// From the canvas's OnDisable.
  void RemoveCanvas(Canvas& canvas);

 private:
  struct PointerId {
    bool touch = false;
    int finger = 0;
    friend bool operator==(PointerId, PointerId) = default;
  };
  struct Press {
    PointerId pointer;
    Ref<Selectable> widget;
    bool over = true;  // the pointer is over the widget it began on
  };

  void RouteMouse();
  void RouteTouches();
  void Begin(PointerId pointer, Vector2 position);
  void Drag(PointerId pointer, Vector2 position);
  void End(PointerId pointer, Vector2 position, bool canClick);
  Press* FindPress(PointerId pointer);

  const Input& input_;
  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  std::vector<Press> presses_;
  Ref<Selectable> hovered_;
};

}  // namespace platform
