#pragma once

#include "platform/base/Bounds.h"
#include "platform/base/Vector3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/scene/Component.h"

namespace platform {

class Rigidbody;

/// The base of every collider. Its object's layer is its collision group; a
/// collider without a rigid body is static, and follows its Transform when game
/// code moves it. A trigger reports contacts instead of stopping anything.
class Collider : public Component {
 public:
  // Settings
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);

  // Where it is
  /// The world-space box around the collider, from its Transform as it is now.
  Bounds bounds() const { return WorldBounds(shape(), pose()); }
  /// The rigid body it moves with: on its object or the nearest parent; null while disabled.
  Rigidbody* attachedRigidbody() const { return link_.attached; }
  /// Its shape in world units, with its object's scale.
  virtual ColliderShape shape() const = 0;
  /// Where the shape sits: its object's position moved by the scaled centre, and its rotation.
  ShapePose pose() const;

 protected:
  Collider() = default;
  // Copies keep the settings, never the place in the world.
  Collider(const Collider&) = default;

  /// The shape's centre in its object's local space.
  virtual Vector3 localCenter() const { return Vector3::Zero(); }
  /// Call after a setting of the shape changed, so that the world rebuilds it.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;

  bool isTrigger_ = false;
  PhysicsLink link_;
};

}  // namespace platform
