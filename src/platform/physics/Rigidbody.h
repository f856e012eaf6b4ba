#pragma once

#include "platform/base/Vector3.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/scene/Component.h"

namespace platform {

/// How AddForce and AddTorque read their vector.
enum class ForceMode {
  Force,           // newtons over the next step: depends on mass
  Acceleration,    // metres per second squared over the next step
  Impulse,         // newton seconds, at once: depends on mass
  VelocityChange,  // metres per second, at once
};

/// Moves its object, and the colliders on it and on its children, by the
/// simulation. A kinematic body is moved by game code through its Transform
/// and pushes dynamic bodies aside. Changes take effect at the next physics step;
/// velocities read back after each step.
class Rigidbody : public Cloneable<Rigidbody> {
 public:
  // Settings
  float mass() const { return mass_; }
  /// Kilograms; values below 1e-7 are raised to it.
  void SetMass(float mass);
  /// Linear slowing per second: each step keeps 1 - drag * dt of the velocity.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic);

  // Motion
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity);
  /// Radians per second about each world axis.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 angularVelocity);
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// Moves the body to a world position: a kinematic body sweeps there in the next step
  /// (pushing what it meets), a dynamic one is placed there.
  void MovePosition(Vector3 position);

 private:
  friend class PhysicsWorld;

  // Pushes of one kind, linear or angular, summed by how they are read.
  struct Pushes {
    Vector3 force, acceleration, impulse, velocityChange;
    void Add(Vector3 amount, ForceMode mode);
  };
  // What game code asked for since the last step, for the world to apply.
  struct Pending {
    bool settings = false;
    bool velocity = false;
    Pushes linear;
    Pushes angular;
  };

  void OnEnable() override;
  void OnDisable() override;
  void SettingsChanged();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Pending pending_;
  PhysicsLink link_;
};

}  // namespace platform
