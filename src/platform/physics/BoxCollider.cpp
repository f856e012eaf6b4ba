#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace platform {

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  const Vector3 scaled = Vector3::Scale(size_, transform().lossyScale()) * 0.5f;
  ColliderShape result;
  result.kind = ColliderShape::Kind::Box;
  result.halfExtents = {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)};
  return result;
}

}  // namespace platform
