#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/base/LayerMask.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

constexpr int kMaxSlides = 4;  // walls met in one move before it gives up the rest
constexpr float kShortest = 1e-5f;
constexpr float kSlantest = 0.1f;  // cosine: glancing contacts back off at most ten skins

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

CollisionFlags& operator|=(CollisionFlags& flags, CollisionFlags added) {
  return flags = static_cast<CollisionFlags>(flags | added);
}

}  // namespace

ColliderShape CharacterController::shape() const {
  return ScaledShape(1);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!IsActiveAndEnabled()) return kCollidedNone;
  if (!IsFinite(motion)) {
    Log::Write("CharacterController.Move: motion is not a finite vector; ignored");
    return kCollidedNone;
  }
  const Vector3 start = pose().position;
  const bool walking = Vector3{motion.x, 0, motion.z}.Magnitude() > kShortest;
  Vector3 position = start;
  Vector3 ground;
  CollisionFlags flags = Travel(position, motion, walking ? stepOffset_ : 0.0f, ground);
  // A climb that ends on ground too steep to stand on is refused. A step's edge
  // under the round bottom is no slope, as long as it is a step: no higher above
  // the level ground straight below than the climb.
  if (walking && (flags & kCollidedBelow) && position.y > start.y + kShortest &&
      Vector3::Angle(ground, Vector3::Up()) > slopeLimit_ && !OnStepEdge(position, ground)) {
    position = start;
    flags = Travel(position, motion, 0.0f, ground);
  }

  transform().SetPosition(transform().position() + (position - start));
  const float frame = world().time().deltaTime();
  velocity_ = frame > 0 ? (position - start) / frame : Vector3::Zero();
  collisionFlags_ = flags;
  Service<PhysicsWorld>().CharacterMoved(*this);
  return flags;
}

// Three passes, as stairs need: rise by the upward motion plus the climb, slide
// sideways, then come back down by the climb plus the downward motion. A low step
// passes under the raised capsule and the last pass lands on it; with nothing
// below, the rise and the fall cancel out.
CollisionFlags CharacterController::Travel(Vector3& position, Vector3 motion, float climb,
                                           Vector3& ground) const {
  CollisionFlags flags = kCollidedNone;
  const float up = std::max(motion.y, 0.0f);
  float risen = 0;
  Vector3 normal;
  Advance(position, Vector3::Up() * (up + climb), risen, normal);
  if (risen + kShortest < up) flags |= kCollidedAbove;
  Slide(position, {motion.x, 0, motion.z}, flags);
  float fallen = 0;
  const float fall = std::max(risen - up, 0.0f) + std::max(-motion.y, 0.0f);
  if (Advance(position, Vector3::Down() * fall, fallen, ground)) flags |= kCollidedBelow;
  return flags;
}

// Without the edge's height, a round bottom that came to rest on the rim of a
// wall too high to climb would count as standing: how close the slide gets to the
// rim differs in the last centimetre between machines.
bool CharacterController::OnStepEdge(Vector3 position, Vector3 edgeNormal) const {
  const ColliderShape capsule = shape();
  RaycastHit hit;
  const float reach = capsule.height * 0.5f + stepOffset_ + skinWidth_;
  if (!Service<PhysicsWorld>().Raycast(position, Vector3::Down(), hit, reach, LayerMask::kAllLayers) ||
      Vector3::Angle(hit.normal, Vector3::Up()) > slopeLimit_) {
    return false;
  }
  const Vector3 bottom = position + Vector3::Down() * capsule.HalfSegment();
  const float edgeHeight = (bottom - edgeNormal * capsule.radius).y - hit.point.y;
  return edgeHeight <= stepOffset_ + skinWidth_;
}

// Everything met sideways is a wall, slid along level: slopes and steps are
// climbed by the rise and the fall, never by the slide.
void CharacterController::Slide(Vector3& position, Vector3 motion, CollisionFlags& flags) const {
  Vector3 remaining = motion;
  for (int slide = 0; slide < kMaxSlides && remaining.Magnitude() > kShortest; ++slide) {
    float moved = 0;
    Vector3 normal;
    const float length = remaining.Magnitude();
    if (!Advance(position, remaining, moved, normal)) return;
    flags |= kCollidedSides;
    const Vector3 level = Vector3{normal.x, 0, normal.z}.Normalized();
    if (level.SqrMagnitude() > 0) normal = level;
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
  if (!Service<PhysicsWorld>().SweepCharacter(*this, position, direction * (length + skinWidth_),
                                         distance, normal)) {
    position += motion;
    moved = length;
    return false;
  }
  // The skin is kept along the surface's normal, also when the capsule meets it slantwise.
  const float facing = std::max(-Vector3::Dot(direction, normal), kSlantest);
  moved = Mathf::Clamp(distance - skinWidth_ / facing, 0.0f, length);
  position += direction * moved;
  return true;
}

}  // namespace platform
