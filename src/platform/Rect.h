#pragma once

#include "platform/Vector2.h"

namespace platform {

/// An axis-aligned rectangle from its lower-left corner: a viewport, a sprite's pixels.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 size() const { return {width, height}; }
  /// Lower and left edges included, upper and right ones not.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace platform
