#include "platform/ui/RectLayout.h"

#include "platform/base/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

Rect ScreenInUnits(const Canvas* root, const Screen& screen) {
  if (root) return root->LayoutRect();
  return {0.0f, 0.0f, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

}  // namespace

Rect RectLayout::ScreenRect() const {
  const Canvas* root = Canvas::RootOf(gameObject());
  const float scale = root ? root->ScaleFactor() : 1.0f;
  const Rect units = CanvasRect();
  return {units.x * scale, units.y * scale, units.width * scale, units.height * scale};
}

Rect RectLayout::CanvasRect() const {
  const Canvas* root = Canvas::RootOf(gameObject());
  const Rect screen = ScreenInUnits(root, Service<Screen>());
  if (root && &root->gameObject() == &gameObject()) return screen;
  for (const Transform* at = transform().parent(); at; at = at->parent()) {
    if (root && &root->gameObject() == &at->gameObject()) break;
    if (const RectLayout* parent = at->gameObject().GetComponent<RectLayout>()) {
      return PlaceIn(parent->CanvasRect());
    }
  }
  return PlaceIn(screen);
}

Rect RectLayout::PlaceIn(const Rect& parent) const {
  const Vector2 parentSize{parent.width, parent.height};
  const Vector2 spanMin{parent.x + anchorMin.x * parentSize.x,
                        parent.y + anchorMin.y * parentSize.y};
  const Vector2 spanMax{parent.x + anchorMax.x * parentSize.x,
                        parent.y + anchorMax.y * parentSize.y};
  const Vector2 size = spanMax - spanMin + sizeDelta;
  const Vector2 anchorPoint{Mathf::LerpUnclamped(spanMin.x, spanMax.x, pivot.x),
                            Mathf::LerpUnclamped(spanMin.y, spanMax.y, pivot.y)};
  const Vector2 pivotAt = anchorPoint + anchoredPosition;
  return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

}  // namespace platform
