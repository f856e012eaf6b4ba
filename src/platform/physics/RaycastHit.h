#pragma once

#include "platform/base/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

/// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  /// The surface normal at the point, facing the side the ray came from.
  Vector3 normal;
  /// From the ray's origin to the point.
  float distance = 0;
  /// The rigid body's transform when the collider has one, else the collider's.
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;
};

}  // namespace platform
