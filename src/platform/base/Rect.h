#pragma once

#include <iosfwd>

#include "platform/base/Vector2.h"

namespace platform {

/// An axis-aligned rectangle: a corner (x, y) and a size. Which corner depends
/// on the user: layout and the pointer measure from the bottom-left of the
/// screen, the immediate-mode overlay from the top-left.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  /// Inclusive at the low edges, exclusive at the high ones, so that two
  /// rectangles sharing an edge never both contain a point on it.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace platform
