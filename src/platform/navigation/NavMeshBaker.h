#pragma once

#include <memory>

#include "platform/base/TriangleSoup.h"
#include "platform/navigation/NavMeshBuildSettings.h"

class dtNavMesh;

namespace platform {

/// Bakes a tiled Detour navigation mesh from world-space triangles. Tiles are
/// built on worker threads that have all finished when Bake returns.
class NavMeshBaker {
 public:
  /// The mesh, or null (with a log line) when nothing walkable comes out.
  static std::shared_ptr<dtNavMesh> Bake(const TriangleSoup& soup,
                                         const NavMeshBuildSettings& settings);
};

}  // namespace platform
