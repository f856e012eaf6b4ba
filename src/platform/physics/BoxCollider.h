#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// A box of `size`, centred on `center` in its object's local space.
class BoxCollider : public Cloneable<BoxCollider, Collider> {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

  ColliderShape shape() const override;

 private:
  Vector3 localCenter() const override { return center_; }

  Vector3 center_ = Vector3::Zero();
  Vector3 size_ = Vector3::One();
};

}  // namespace platform
