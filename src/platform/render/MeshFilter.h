#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

/// Gives its object's mesh renderer the mesh to draw.
class MeshFilter : public Cloneable<MeshFilter> {
 public:
  /// Shared: copies of a template draw the same mesh.
  std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace platform
