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
  pending_.linear.Add(force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  pending_.angular.Add(torque, mode);
}

void Rigidbody::Pushes::Add(Vector3 amount, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force += amount;
      break;
    case ForceMode::Acceleration:
      acceleration += amount;
      break;
    case ForceMode::Impulse:
      impulse += amount;
      break;
    case ForceMode::VelocityChange:
      velocityChange += amount;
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
