#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// A sphere of `radius` around `center`; the largest axis of its object's scale scales it.
class SphereCollider : public Cloneable<SphereCollider, Collider> {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape shape() const override;

 private:
  Vector3 localCenter() const override { return center_; }

  Vector3 center_ = Vector3::Zero();
  float radius_ = 0.5f;
};

}  // namespace platform
