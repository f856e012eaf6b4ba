#include "platform/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/CapsuleCollider.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

namespace {

constexpr int kMaxSlides = 4;  // walls met in one move before it gives up the rest
constexpr float kShortest = 1e-5f;

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

CollisionFlags& operator|=(CollisionFlags& flags, CollisionFlags added) {
  return flags = static_cast<CollisionFlags>(flags | added);
}

}  // namespace

void CharacterController::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

ColliderShape CharacterController::shape() const {
  return ScaledCapsule(radius_, height_, 1, transform().lossyScale());
}

// Three passes, as stairs need: rise by the upward motion plus the step height,
// slide sideways, then come back down by the step height plus the downward motion.
// A low step passes under the raised capsule and the last pass lands on it; with
// nothing below the rise and the fall cancel out.
CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!IsActiveAndEnabled()) return kCollidedNone;
  if (!IsFinite(motion)) {
    Log::Write("CharacterController.Move: motion is not a finite vector; ignored");
    return kCollidedNone;
  }
  const Vector3 start = pose().position;
  Vector3 position = start;
  CollisionFlags flags = kCollidedNone;
  const Vector3 sideways{motion.x, 0, motion.z};
  const float up = std::max(motion.y, 0.0f);
  const float climb = sideways.SqrMagnitude() > kShortest * kShortest ? stepOffset_ : 0.0f;

  float risen = 0;
  Vector3 normal;
  Advance(position, Vector3::Up() * (up + climb), risen, normal);
  if (risen + kShortest < up) flags |= kCollidedAbove;
  Slide(position, sideways, flags);
  float fallen = 0;
  const float fall = std::max(risen - up, 0.0f) + std::max(-motion.y, 0.0f);
  if (Advance(position, Vector3::Down() * fall, fallen, normal)) flags |= kCollidedBelow;

  transform().SetPosition(transform().position() + (position - start));
  const float frame = engine().time().deltaTime();
  velocity_ = frame > 0 ? (position - start) / frame : Vector3::Zero();
  collisionFlags_ = flags;
  engine().physics().CharacterMoved(*this);
  return flags;
}

void CharacterController::Slide(Vector3& position, Vector3 motion, CollisionFlags& flags) const {
  Vector3 remaining = motion;
  for (int slide = 0; slide < kMaxSlides && remaining.Magnitude() > kShortest; ++slide) {
    float moved = 0;
    Vector3 normal;
    const float length = remaining.Magnitude();
    if (!Advance(position, remaining, moved, normal)) return;
    // Walkable slopes are climbed along their surface; steeper ones are walls,
    // slid along level so that they never lift the capsule.
    if (Vector3::Angle(normal, Vector3::Up()) > slopeLimit_) {
      flags |= kCollidedSides;
      const Vector3 level = Vector3{normal.x, 0, normal.z}.Normalized();
      if (level.SqrMagnitude() > 0) normal = level;
    }
    remaining = Vector3::ProjectOnPlane(remaining * ((length - moved) / length), normal);
    if (Vector3::Dot(remaining, motion) <= 0) return;  // a corner: stop, never bounce back
  }
}

// Moves along `motion` and stops `skinWidth` short of the first thing in the way;
// something that close already counts as met.
bool CharacterController::Advance(Vector3& position, Vector3 motion, float& moved,
                                  Vector3& normal) const {
  const float length = motion.Magnitude();
  moved = 0;
  if (length < kShortest) return false;
  const Vector3 direction = motion / length;
  float distance = 0;
  if (!engine().physics().SweepCharacter(*this, position, direction * (length + skinWidth_),
                                         distance, normal)) {
    position += motion;
    moved = length;
    return false;
  }
  moved = Mathf::Clamp(distance - skinWidth_, 0.0f, length);
  position += direction * moved;
  return true;
}

}  // namespace platform
