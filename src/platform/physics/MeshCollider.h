#pragma once

#include "platform/base/TriangleSoup.h"
#include "platform/physics/Collider.h"

namespace platform {

/// A static triangle mesh in its object's local space; its object's scale stretches it.
/// It never moves with a rigid body's simulation: it stays where its Transform puts it.
class MeshCollider : public Cloneable<MeshCollider, Collider> {
 public:
  const TriangleSoup& mesh() const { return mesh_; }
  /// Triangles with an index outside the vertices are skipped.
  void SetMesh(TriangleSoup mesh);

  ColliderShape shape() const override;

 private:
  TriangleSoup mesh_;
};

}  // namespace platform
