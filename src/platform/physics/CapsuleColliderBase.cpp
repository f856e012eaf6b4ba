#include "platform/physics/CapsuleColliderBase.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace platform {

void CapsuleColliderBase::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleColliderBase::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleColliderBase::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

ColliderShape CapsuleColliderBase::ScaledShape(int axis) const {
  const Vector3 scale = transform().lossyScale();
  const float scales[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  ColliderShape result;
  result.kind = ColliderShape::Kind::Capsule;
  result.axis = axis;
  result.radius = std::fabs(radius_) * std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
  result.height = std::max(std::fabs(height_) * scales[axis], 2.0f * result.radius);
  return result;
}

}  // namespace platform
