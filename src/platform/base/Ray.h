#pragma once

#include "platform/base/Vector3.h"

namespace platform {

/// A half-line from origin along direction, as a camera casts through a screen point.
struct Ray {
  Vector3 origin;
  /// Unit length when made by a camera.
  Vector3 direction = Vector3::Forward();

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
