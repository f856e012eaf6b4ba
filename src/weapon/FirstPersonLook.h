#pragma once

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace weapon {

/// The player's eye: turns its object from the look axes "Mouse X" and
/// "Mouse Y", adds the scope's wander, the shot's kick and the bolt's roll,
/// and measures the movement and turning that the rifle's sway follows.
class FirstPersonLook : public platform::Cloneable<FirstPersonLook> {
 public:
  /// Each frame the breath value closes this share of the gap to its target.
  static constexpr float kBreathEase = 0.1f;
  /// Each frame the kick loses this share of itself.
  static constexpr float kKickDecay = 1.0f / 20.0f;
  /// Per physics step the roll offset closes physics step x this of the gap to zero.
  static constexpr float kRollReturn = 3.0f;
  /// Per game second the wander closes this share of the gap to its goal.
  static constexpr float kWanderEase = 2.0f;

  // Scene-set fields
  /// Degrees of turn per unit of look axis, before the multipliers.
  float lookSpeed = 2.0f;
  /// Degrees above and below the horizon the view may pitch.
  float pitchLimit = 80.0f;
  /// Widest wander of the noise, in degrees.
  float noiseAmount = 0.3f;
  /// Game seconds between two wander goals.
  float noiseInterval = 1.2f;
  /// The camera that draws the first-person rifle.
  platform::Ref<platform::Camera> gunCamera;

  // Set by the rifle and its holder
  /// Look sensitivity multipliers, horizontal and vertical.
  float sensitivityX = 1.0f;
  float sensitivityY = 1.0f;
  /// Adds the slow wander of a scope held by hand.
  bool noise = false;
  /// 1 breathing, 0 holding the breath; the wander scales with the eased value.
  float breathTarget = 1.0f;
  /// Degrees the view pitches up; replaced by each shot, then decays.
  float kick = 0.0f;
  /// Euler degrees added to the view's rotation; settles back to zero.
  platform::Vector3 rollOffset;

  // Read by the rifle's sway each physics step
  /// World units per second of game time, as the object moved over the last frame.
  platform::Vector3 velocity;
  /// The look turn of the last frame, Euler degrees (pitch, yaw, 0).
  platform::Vector3 rotationDif;
  /// The move axes ("Horizontal", 0, "Vertical").
  platform::Vector3 direction;

  /// Shows or hides the first-person rifle by enabling the camera that draws it.
  void ShowGunView(bool show);
  /// Turns the view to face a world point at once, within the pitch limit.
  void AimAt(platform::Vector3 worldPoint);
  /// The breath value, eased towards `breathTarget`.
  float breath() const { return breath_; }
  /// The wander as it is applied now, in degrees (yaw, pitch).
  platform::Vector2 wander() const { return wander_ * breath_; }

 private:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void MeasureVelocity();
  void Look();
  void Wander(float deltaTime);
  void ApplyRotation();

  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  float breath_ = 1.0f;
  platform::Vector2 wander_;
  platform::Vector2 wanderGoal_;
  float nextWanderGoal_ = 0.0f;
  platform::Vector3 lastPosition_;
};

}  // namespace weapon
