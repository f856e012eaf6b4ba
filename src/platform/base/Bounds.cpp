#include "platform/base/Bounds.h"

#include <cmath>

namespace platform {

Bounds Bounds::Transformed(const Matrix4x4& transform) const {
  // Each new half-extent is the sum of the old ones projected through |M| (Arvo's method).
  Vector3 reach;
  float* axes[3] = {&reach.x, &reach.y, &reach.z};
  for (int row = 0; row < 3; ++row) {
    *axes[row] = std::abs(transform(row, 0)) * extents.x + std::abs(transform(row, 1)) * extents.y +
                 std::abs(transform(row, 2)) * extents.z;
  }
  return {transform.MultiplyPoint(center), reach};
}

}  // namespace platform
