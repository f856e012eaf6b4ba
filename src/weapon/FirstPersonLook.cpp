#include "weapon/FirstPersonLook.h"

#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace weapon {

using platform::Mathf;
using platform::Vector2;
using platform::Vector3;

void FirstPersonLook::ShowGunView(bool show) {
  if (gunCamera) gunCamera->SetEnabled(show);
}

void FirstPersonLook::AimAt(Vector3 worldPoint) {
  Vector3 toPoint = worldPoint - transform().position();
  if (toPoint.SqrMagnitude() == 0.0f) return;
  // The look turns the view within its parent, the player's body.
  if (const platform::Transform* body = transform().parent())
    toPoint = body->InverseTransformDirection(toPoint);
  const Vector3 euler = platform::Quaternion::LookRotation(toPoint).EulerAngles();
  pitch_ = Mathf::Clamp(Mathf::DeltaAngle(0.0f, euler.x), -pitchLimit, pitchLimit);
  yaw_ = euler.y;
  ApplyRotation();
}

void FirstPersonLook::Start() {
  // Keep the pose the scene gave the view; Euler pitch comes back in [0, 360).
  const Vector3 euler = transform().localEulerAngles();
  pitch_ = Mathf::DeltaAngle(0.0f, euler.x);
  yaw_ = euler.y;
  lastPosition_ = transform().position();
}

void FirstPersonLook::FixedUpdate() {
  const float step = world().time().fixedDeltaTime();
  rollOffset = Vector3::Lerp(rollOffset, Vector3::Zero(), step * kRollReturn);
}

void FirstPersonLook::Update() {
  MeasureVelocity();
  Look();
  breath_ += (breathTarget - breath_) * kBreathEase;
  Wander(world().time().deltaTime());
  ApplyRotation();
  // The kick shows at full height once before it starts to fade.
  kick -= kick * kKickDecay;
}

// Measured per frame, as the player moves: physics steps do not line up with
// frames, so a per-step measure would read one frame's move, two or none.
void FirstPersonLook::MeasureVelocity() {
  const Vector3 position = transform().position();
  const float deltaTime = world().time().deltaTime();
  if (deltaTime > 0.0f) velocity = (position - lastPosition_) / deltaTime;
  lastPosition_ = position;
}

void FirstPersonLook::Look() {
  const platform::Input& input = Service<platform::Input>();
  const float yawTurn = input.GetAxis("Mouse X") * lookSpeed * sensitivityX;
  // Look input up is positive; a positive pitch turns the view down.
  const float pitch = Mathf::Clamp(pitch_ - input.GetAxis("Mouse Y") * lookSpeed * sensitivityY,
                                   -pitchLimit, pitchLimit);
  rotationDif = {pitch - pitch_, yawTurn, 0.0f};
  pitch_ = pitch;
  yaw_ += yawTurn;
  direction = {input.GetAxis("Horizontal"), 0.0f, input.GetAxis("Vertical")};
}

void FirstPersonLook::Wander(float deltaTime) {
  if (noise && world().time().time() >= nextWanderGoal_) {
    wanderGoal_ = world().random().InsideUnitCircle() * noiseAmount;
    nextWanderGoal_ = world().time().time() + noiseInterval;
  }
  const Vector2 goal = noise ? wanderGoal_ : Vector2::Zero();
  wander_ = Vector2::Lerp(wander_, goal, deltaTime * kWanderEase);
}

void FirstPersonLook::ApplyRotation() {
  const Vector2 sway = wander();
  const platform::Quaternion look =
      platform::Quaternion::Euler(pitch_ - kick + sway.y, yaw_ + sway.x, 0.0f);
  transform().SetLocalRotation(look * platform::Quaternion::Euler(rollOffset));
}

}  // namespace weapon
