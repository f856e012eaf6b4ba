#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// The settings of a capsule, shared by the capsule collider and the character controller:
/// its centre in local space, its radius and its height end to end.
class CapsuleColliderBase : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);

 protected:
  CapsuleColliderBase() = default;
  CapsuleColliderBase(const CapsuleColliderBase&) = default;

  /// The capsule along a local axis (0 X, 1 Y, 2 Z): the axis's scale stretches its height,
  /// the larger of the other two its radius.
  ColliderShape ScaledShape(int axis) const;

 private:
  Vector3 localCenter() const override { return center_; }

  Vector3 center_ = Vector3::Zero();
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace platform
