/*
 * Moves a figure between random spots, walking or idling. Each frame Think may choose a new spot
 * and state, the ground is checked, then Turn and Walk set the rotation and the direction that the
 * controller moves by. Gravity is added after the move, so it takes effect on the next frame.
 */
#include "targets/Enemy.h"

#include "platform/animation/Animation.h"
#include "platform/base/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/World.h"

namespace targets {

using platform::Vector3;

void Enemy::Start() {
  // Myself is the transform whose animation is played; it defaults to the component's own.
  if (!Myself) Myself = &transform();
  characterController = gameObject().GetComponent<platform::CharacterController>();
  if (auto* clips = Myself->gameObject().GetComponent<platform::Animation>()) {
    clips->PlayQueued(IdlePose);
  }
}

void Enemy::Update() {
  Think();
  isGrounded = GroundChecking();
  const float deltaTime = world().time().deltaTime();
  const Vector3 position = transform().position();
  // Levelling the spot with the figure keeps the turn and the walk horizontal, whatever height the
  // spot has.
  targetPosition.y = position.y;
  const Vector3 towardsSpot = targetPosition - position;
  Turn(towardsSpot, deltaTime);
  Walk(towardsSpot, deltaTime);
  // Set after Walk, which blends or clears the whole vector and would wipe out the fall. Speed
  // then scales the fall as well as the walk.
  moveDirection.y = fallvelocity;
  if (characterController) characterController->Move(moveDirection * Speed * deltaTime);
  // Once grounded the speed factor keeps its value.
  if (!isGrounded) fallvelocity += GravityMult * kFallAcceleration * deltaTime;
}

// Counted in frames, however long a frame lasts.
void Enemy::Think() {
  if (timethink > 0) {
    --timethink;
    return;
  }
  platform::Random& random = world().random();
  targetPosition =
      spots.empty()
          ? AnySpot(random)
          : spots[static_cast<std::size_t>(random.Range(0, static_cast<int>(spots.size())))];
  // A draw of 100 means 100 frames of counting down, with the next choice on the 101st.
  timethink = random.Range(kThinkMin, kThinkMax);
  // The upper bound is exclusive; adding one lets kIdle be drawn.
  state = random.Range(kWalk, kIdle + 1);
}

Vector3 Enemy::AnySpot(platform::Random& random) {
  const int x = random.Range(kSpotMin, kSpotMax);
  const int z = random.Range(kSpotMin, kSpotMax);
  return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
}

// On its spot there is no way to look: it keeps its rotation.
void Enemy::Turn(Vector3 towardsSpot, float deltaTime) {
  if (towardsSpot.SqrMagnitude() == 0.0f) return;
  const platform::Quaternion facing = platform::Quaternion::LookRotation(towardsSpot);
  // Each frame covers a share of the remaining turn, so the figure eases into its facing.
  transform().SetRotation(
      platform::Quaternion::Lerp(transform().rotation(), facing, kTurnRate * deltaTime));
}

// A state other than these two would keep the previous direction and clip.
void Enemy::Walk(Vector3 towardsSpot, float deltaTime) {
  if (state == kWalk) {
    CrossFade(RunPose);
    // On its spot it stands still that frame rather than walk by an undefined direction.
    moveDirection = towardsSpot.SqrMagnitude() == 0.0f
                        ? Vector3::Zero()
                        : Vector3::Lerp(moveDirection, towardsSpot.Normalized(), deltaTime * Slip);
  } else if (state == kIdle) {
    CrossFade(IdlePose);
    moveDirection = Vector3::Zero();
  }
}

void Enemy::CrossFade(const std::string& clip) {
  if (!Myself) return;
  if (auto* clips = Myself->gameObject().GetComponent<platform::Animation>()) {
    clips->CrossFade(clip, kPoseFade);
  }
}

bool Enemy::GroundChecking() const {
  const auto* collider = gameObject().GetComponent<platform::Collider>();
  // Without a collider the figure counts as airborne, even if its controller reports ground, and
  // its fall speed keeps changing.
  if (!collider) return false;
  if (characterController && characterController->isGrounded()) return true;
  platform::RaycastHit hit;
  // The ray starts at the collider's centre, so DistanceToGround has to span the lower half of the
  // body.
  return Service<platform::PhysicsWorld>().Raycast(collider->bounds().center, Vector3::Down(), hit,
                                                   DistanceToGround + kGroundProbeMargin);
}

}  // namespace targets
