#pragma once

#include <cstdint>

#include "platform/physics/CapsuleColliderBase.h"

namespace platform {

/// Which sides of the controller touched something during the last Move.
enum CollisionFlags : std::uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

/// An upright capsule that game code walks with Move: it slides along walls,
/// climbs steps up to `stepOffset`, and stands `skinWidth` clear of whatever it
/// touches. The simulation never moves it; rigid bodies bump into it.
class CharacterController : public Cloneable<CharacterController, CapsuleColliderBase> {
 public:
  // Settings; the capsule's centre, radius and height are the base's
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float stepOffset) { stepOffset_ = stepOffset < 0 ? 0 : stepOffset; }
  /// Degrees: steeper surfaces are walls.
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float skinWidth) { skinWidth_ = skinWidth < 0 ? 0 : skinWidth; }

  // Movement
  /// Moves by `motion` metres as far as the world allows; does nothing while disabled.
  CollisionFlags Move(Vector3 motion);
  /// Whether the last Move ended touching something below.
  bool isGrounded() const { return (collisionFlags_ & kCollidedBelow) != 0; }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  /// The last Move's displacement over the frame time.
  Vector3 velocity() const { return velocity_; }

  ColliderShape shape() const override;

 private:
  CollisionFlags Travel(Vector3& position, Vector3 motion, float climb, Vector3& ground) const;
  /// Walkable ground straight below (a ray from the centre never hits this capsule), and
  /// the edge under the round bottom no higher above it than a step.
  bool OnStepEdge(Vector3 position, Vector3 edgeNormal) const;
  void Slide(Vector3& position, Vector3 motion, CollisionFlags& flags) const;
  bool Advance(Vector3& position, Vector3 motion, float& moved, Vector3& normal) const;

  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.0f;
  float skinWidth_ = 0.08f;
  CollisionFlags collisionFlags_ = kCollidedNone;
  Vector3 velocity_;
};

}  // namespace platform
