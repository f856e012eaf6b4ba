#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"

namespace platform {

namespace {

// The walk looks up these two on every object; an exact type check is far
// cheaper than dynamic_cast and is right because the classes are final.
bool CatchesPointer(const GameObject& object) {
  for (const auto& component : object.components()) {
    if (!component->IsAlive() || !component->enabled()) continue;
    if (dynamic_cast<const Selectable*>(component.get())) return true;
    const auto* image = dynamic_cast<const Image*>(component.get());
    if (image && image->raycastTarget) return true;
  }
  return false;
}

// The last object in drawing order (pre-order) whose rectangle holds the point:
// children are tried last to first, then the object itself. Rectangles and the
// point are in canvas units; `inherited` is the nearest rectangle above.
GameObject* TopmostAt(GameObject& object, const Rect& inherited, Vector2 point, bool isRoot) {
  const RectLayout* layout = object.GetComponentExact<RectLayout>();
  const Rect rect = layout && !isRoot ? layout->PlaceIn(inherited) : inherited;
  const std::vector<Transform*>& children = object.transform().children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    GameObject& next = (*child)->gameObject();
    if (!next.activeInHierarchy() || Canvas::HidesSubtree(next)) continue;
    if (GameObject* hit = TopmostAt(next, rect, point, false)) return hit;
  }
  if (layout && rect.Contains(point) && CatchesPointer(object)) return &object;
  return nullptr;
}

Selectable* WidgetFor(GameObject& hit, const GameObject& canvasRoot) {
  for (Transform* at = &hit.transform(); at; at = at->parent()) {
    for (Selectable* widget : at->gameObject().GetComponents<Selectable>()) {
      if (widget->IsActiveAndEnabled()) return widget;
    }
    if (&at->gameObject() == &canvasRoot) break;
  }
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(const Input& input) : input_(input) {
}

// Frame

void EventSystem::Update(const EngineSide&) {
  if (input_.touchCount() > 0) {
    hovered_ = nullptr;  // a finger hovers over nothing
    RouteTouches();
  } else {
    RouteMouse();
    hovered_ = Raycast(input_.mousePosition()).widget;
  }
  // Fingers that left without an end, and presses of a source not read this frame.
  const std::vector<Touch>& touches = input_.touches();
  std::erase_if(presses_, [&](const Press& press) {
    if (!press.pointer.touch) return touches.size() > 0;
    return std::none_of(touches.begin(), touches.end(),
                        [&](const Touch& touch) { return touch.fingerId == press.pointer.finger; });
  });
}

void EventSystem::RouteMouse() {
  const Input& input = input_;
  const Vector2 position = input.mousePosition();
  const PointerId mouse{false, 0};
  if (input.GetMouseButtonDown(0)) {
    Begin(mouse, position);
  } else if (input.GetMouseButton(0)) {
    Drag(mouse, position);
  }
  if (input.GetMouseButtonUp(0)) End(mouse, position, true);
}

void EventSystem::RouteTouches() {
  // A copy: listeners run while this walks, and may feed the input.
  const std::vector<Touch> touches = input_.touches();
  for (const Touch& touch : touches) {
    const PointerId finger{true, touch.fingerId};
    switch (touch.phase) {
      case TouchPhase::Began:
        Begin(finger, touch.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Drag(finger, touch.position);
        break;
      case TouchPhase::Ended:
        End(finger, touch.position, true);
        break;
      case TouchPhase::Canceled:
        End(finger, touch.position, false);
        break;
    }
  }
}

void EventSystem::Begin(PointerId pointer, Vector2 position) {
  std::erase_if(presses_, [&](const Press& press) { return press.pointer == pointer; });
  Selectable* widget = Raycast(position).widget;
  presses_.push_back({pointer, widget});
  if (widget && widget->IsInteractive()) widget->OnPointerDown(position);
}

void EventSystem::Drag(PointerId pointer, Vector2 position) {
  Press* press = FindPress(pointer);
  if (!press) return;
  Selectable* widget = press->widget.Get();
  if (!widget || !widget->IsInteractive()) return;
  press->over = Raycast(position).widget == widget;
  widget->OnDrag(position);
}

void EventSystem::End(PointerId pointer, Vector2 position, bool canClick) {
  const Press* press = FindPress(pointer);
  if (!press) return;
  Selectable* widget = press->widget.Get();
  std::erase_if(presses_, [&](const Press& each) { return each.pointer == pointer; });
  if (!canClick || !widget || !widget->IsInteractive()) return;
  if (Raycast(position).widget == widget) widget->OnPointerClick();
}

EventSystem::Press* EventSystem::FindPress(PointerId pointer) {
  auto found = std::find_if(presses_.begin(), presses_.end(),
                            [&](const Press& press) { return press.pointer == pointer; });
  return found == presses_.end() ? nullptr : &*found;
}

// Queries

bool EventSystem::IsPointerOverUI() const {
  const Input& input = input_;
  if (input.touchCount() > 0) {
    return std::any_of(input.touches().begin(), input.touches().end(),
                       [&](const Touch& touch) { return Raycast(touch.position).object; });
  }
  const bool pressing =
      input.GetMouseButton(0) || input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0);
  return pressing && Raycast(input.mousePosition()).object;
}

bool EventSystem::IsHovered(const Selectable& widget) const {
  return hovered_ == &widget;
}

bool EventSystem::IsPressed(const Selectable& widget) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const Press& press) { return press.over && press.widget == &widget; });
}

UiHit EventSystem::Raycast(Vector2 screenPoint) const {
  const std::vector<Canvas*> canvases = CanvasesInDrawOrder();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    GameObject& root = (*canvas)->gameObject();
    const Vector2 point = screenPoint / (*canvas)->ScaleFactor();
    if (GameObject* hit = TopmostAt(root, (*canvas)->LayoutRect(), point, true)) {
      return {hit, WidgetFor(*hit, root)};
    }
  }
  return {};
}

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& entry : canvases_) {
    Canvas* canvas = entry.Get();
    if (canvas && canvas->IsActiveAndEnabled() && Canvas::RootOf(canvas->gameObject()) == canvas) {
      roots.push_back(canvas);
    }
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

// Registration

void EventSystem::AddCanvas(Canvas& canvas) {
  RemoveCanvas(canvas);
  canvases_.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& entry) { return !entry || entry == &canvas; });
}

}  // namespace platform
