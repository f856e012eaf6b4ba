#include "platform/physics/MeshCollider.h"

#include <utility>

#include "platform/scene/Transform.h"

namespace platform {

void MeshCollider::SetMesh(TriangleSoup mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape result;
  result.kind = ColliderShape::Kind::Mesh;
  result.mesh = &mesh_;
  result.meshScale = transform().lossyScale();
  return result;
}

}  // namespace platform
