#pragma once

#include "platform/base/Matrix4x4.h"
#include "platform/base/Vector3.h"

namespace platform {

/// An axis-aligned box, as a mesh's extent or a renderer's place in the world.
struct Bounds {
  Vector3 center;
  /// Half the size on each axis.
  Vector3 extents;

  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }

  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr Vector3 size() const { return extents * 2.0f; }
  /// Faces included.
  constexpr bool Contains(Vector3 point) const;
  /// Grows to take in the point.
  constexpr void Encapsulate(Vector3 point) {
    *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  /// The box that holds this one after the transform, as tight as an axis-aligned box can be.
  Bounds Transformed(const Matrix4x4& transform) const;

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) = default;
};

constexpr bool Bounds::Contains(Vector3 point) const {
  Vector3 low = min();
  Vector3 high = max();
  return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x &&
         point.y <= high.y && point.z <= high.z;
}

}  // namespace platform
