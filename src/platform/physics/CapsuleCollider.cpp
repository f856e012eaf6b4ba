#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/scene/Transform.h"

namespace platform {

void CapsuleCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Write("CapsuleCollider: direction must be 0, 1 or 2, not " + std::to_string(axis));
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  return ScaledCapsule(radius_, height_, direction_, transform().lossyScale());
}

ColliderShape ScaledCapsule(float radius, float height, int axis, Vector3 scale) {
  const float scales[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  ColliderShape result;
  result.kind = ColliderShape::Kind::Capsule;
  result.axis = axis;
  result.radius = std::fabs(radius) * std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
  result.height = std::max(std::fabs(height) * scales[axis], 2.0f * result.radius);
  return result;
}

}  // namespace platform
