#include "platform/physics/CapsuleCollider.h"

#include <string>

#include "platform/base/Log.h"

namespace platform {

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Write("CapsuleCollider: direction must be 0, 1 or 2, not " + std::to_string(axis));
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  return ScaledShape(direction_);
}

}  // namespace platform
