#pragma once

#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

/// A user-interface rectangle, placed against its parent's: the anchors are
/// fractions of the parent rectangle (equal anchors pin a point, different ones
/// stretch), the pivot is the fraction of this rectangle that sits at the
/// anchor point plus `anchoredPosition`, and `sizeDelta` is the size beyond the
/// anchors' span. Values are in canvas units. The parent is the nearest
/// RectLayout above; at the root canvas, or with none, it is the screen.
class RectLayout final : public Cloneable<RectLayout> {
 public:
  // Scene-set fields
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 anchoredPosition{0.0f, 0.0f};

  /// In screen pixels from the bottom-left, as the pointer is measured.
  Rect ScreenRect() const;
  /// In canvas units from the bottom-left of the screen. The root canvas's own
  /// rectangle is always the whole screen.
  Rect CanvasRect() const;
  /// This rectangle placed in a parent rectangle of the same units.
  Rect PlaceIn(const Rect& parent) const;
};

}  // namespace platform
