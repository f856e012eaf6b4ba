#pragma once

#include <vector>

#include "platform/base/Vector3.h"

namespace platform {

/// World-space triangles: three indices into the vertices per triangle.
struct TriangleSoup {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

}  // namespace platform
