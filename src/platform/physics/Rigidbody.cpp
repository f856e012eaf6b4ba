#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace platform {

namespace {
constexpr float kMinimumMass = 1e-7f;
}

void Rigidbody::SetMass(float mass) {
  mass_ = std::max(mass, kMinimumMass);
  SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = std::max(angularDrag, 0.0f);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  SettingsChanged();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  velocity_ = velocity;
  pending_.velocity = true;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  angularVelocity_ = angularVelocity;
  pending_.velocity = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pending_.force += force;
      break;
    case ForceMode::Acceleration:
      pending_.acceleration += force;
      break;
    case ForceMode::Impulse:
      pending_.impulse += force;
      break;
    case ForceMode::VelocityChange:
      pending_.velocityChange += force;
      break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pending_.torque += torque;
      break;
    case ForceMode::Acceleration:
      pending_.angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      pending_.angularImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      pending_.angularVelocityChange += torque;
      break;
  }
}

void Rigidbody::MovePosition(Vector3 position) {
  transform().SetPosition(position);
}

void Rigidbody::SettingsChanged() {
  pending_.settings = true;
}

void Rigidbody::OnEnable() {
  Service<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
  Service<PhysicsWorld>().Unregister(*this);
}

}  // namespace platform
