#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// A capsule along a local axis (0 X, 1 Y, 2 Z) of `height` end to end; the
/// axis's scale stretches its height, the larger of the other two its radius.
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  /// 0, 1 or 2; other values are refused with a log line.
  void SetDirection(int axis);

  ColliderShape shape() const override;

 private:
  Vector3 localCenter() const override { return center_; }

  Vector3 center_ = Vector3::Zero();
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

/// The capsule shape of an upright or tilted capsule, scaled; shared with the character controller.
ColliderShape ScaledCapsule(float radius, float height, int axis, Vector3 scale);

}  // namespace platform
