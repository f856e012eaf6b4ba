#pragma once

#include "platform/base/TriangleSoup.h"
#include "platform/base/Vector3.h"

namespace testing_support {

/// Adds an axis-aligned box, centre and full size in metres, as 12 triangles.
/// Header-only so that the benchmarks build their city with it too.
inline void AddBox(platform::TriangleSoup& soup, platform::Vector3 center, platform::Vector3 size) {
  const int first = static_cast<int>(soup.vertices.size());
  for (int corner = 0; corner < 8; ++corner) {
    soup.vertices.push_back({center.x + ((corner & 1) ? 0.5f : -0.5f) * size.x,
                             center.y + ((corner & 2) ? 0.5f : -0.5f) * size.y,
                             center.z + ((corner & 4) ? 0.5f : -0.5f) * size.z});
  }
  // Two triangles per face, wound so that Recast finds the top faces facing up.
  static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& face : kFaces) {
    for (int index : {face[0], face[1], face[2], face[0], face[2], face[3]}) {
      soup.indices.push_back(first + index);
    }
  }
}

/// A flat square of ground, `size` metres on a side, centred on the origin at height y.
inline void AddGround(platform::TriangleSoup& soup, float size, float y = 0.0f) {
  const int first = static_cast<int>(soup.vertices.size());
  const float h = size / 2;
  soup.vertices.insert(soup.vertices.end(), {{-h, y, -h}, {h, y, -h}, {h, y, h}, {-h, y, h}});
  for (int index : {0, 3, 2, 0, 2, 1}) soup.indices.push_back(first + index);
}

}  // namespace testing_support
