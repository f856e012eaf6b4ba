#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace bulletcam {

class AS_ActionPreset;
class AS_BulletHiter;

/// The bullet component of a bullet object, disabled in the bullet template:
/// the rifle enables it to start the flight. It flies as a rigid body, sweeps
/// each physics step's stretch for hits, looks ahead to tell the camera
/// preset what comes into view, and ends the bullet at a hit or at the end of
/// its lifetime.
class AS_Bullet : public platform::Cloneable<AS_Bullet> {
 public:
  /// Every layer but 2, 4, 26, 27 and 29 (0xD3FFFFEB).
  static constexpr std::int32_t ignoreWalkThru = -738197525;
  /// A sweep is never shorter, so a bullet at rest still looks around it.
  static constexpr float kShortestSweep = 2.0f;
  /// Game seconds a bullet lives on after the hit that ended it.
  static constexpr float kAfterHitLife = 3.0f;
  /// Game seconds an impact effect lives.
  static constexpr float kImpactLife = 7.0f;
  /// Game seconds a sweep's line lives.
  static constexpr float kLineLife = 10.0f;
  /// The stretch measured between physics steps when the bullet has not moved.
  static constexpr float kRestStretch = 0.2f;
  /// A hit counts only ahead of the start: its direction from there within about 60 degrees.
  static constexpr float kAheadDot = 0.5f;

  // Scene-set fields, in declaration order
  platform::Ref<platform::GameObject> ParticleHit;  // template
  bool ParticleSticky = false;
  std::int32_t Damage = 10;
  std::string DamageMethodName = "ApplyDamage";
  std::string DoHitMethodName = "DoHit";
  float MuzzleVelocity = 790.0f;
  std::int32_t LifeTime = 3;
  std::int32_t HitForce = 3000;
  std::int32_t HitCountMax = 10;
  bool DestroyWhenHit = true;
  float RunningRaylength = 40.0f;
  float FirstRaylength = 20.0f;
  float DetectorLength = 2000.0f;
  std::vector<std::string> IgnoreTag{"Player"};
  std::vector<std::string> DestroyerTag{"scene"};
  platform::Ref<platform::GameObject> lineRenderer;  // template carrying a line
  float HitDistance = 0.0f;

  // Flight state
  bool hited = false;
  bool firsthited = false;
  bool destroyed = false;
  platform::Ref<AS_ActionPreset> actionPreset;
  platform::Vector3 pointShoot;
  platform::Vector3 initialPosition;
  platform::Vector3 initialVelocity;
  platform::Vector3 initialDirection;
  std::vector<platform::Ref<platform::Collider>> hittedList;
  float runningmMagnitude = 0.0f;
  platform::Vector3 latestPosition;
  std::int32_t hitcount = 0;
  bool targetdetected = false;

  /// One sweep; true when at least one hit was processed.
  bool RayShoot(bool first);
  /// The long look ahead at the start of the flight, for the first sight.
  void FirstDetectTarget();
  /// The short look ahead each physics step, for the closing in (once per bullet).
  void RunningDetectTarget();
  /// The first sight along the falling path of a bullet that uses gravity.
  void PredictionTrajectory();
  /// One stretch of the gravity prediction; true when it met a receiver.
  bool RayPrediction(platform::Vector3 lastPosition, platform::Vector3 currentPosition,
                     platform::Vector3 startPosition, std::int32_t step);
  /// Not one of `IgnoreTag`.
  bool tagCheck(std::string_view tag) const;
  /// One of `DestroyerTag`.
  bool tagDestroyerCheck(std::string_view tag) const;
  /// Records the collider; false when this bullet has met it before.
  bool hitedCheck(platform::Collider& collider);
  /// Shows the bullet object's renderer.
  void Trailrendere();
  void Initialized() {}

 private:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  /// One accepted hit of a sweep along `direction`, on a collider still there.
  void ProcessHit(const platform::RaycastHit& hit, platform::Collider& hitCollider,
                  platform::Vector3 direction, bool first);
  void PlaceImpact(platform::GameObject& effect, platform::Vector3 normal,
                   const platform::Ref<platform::Collider>& collider);
  /// The receiver a look-ahead may report, past the tag filters.
  AS_BulletHiter* DetectableReceiver(const platform::RaycastHit& hit) const;
  /// Places the body where its launch puts it after the steps flown so far.
  void FollowLaunchPath(platform::Rigidbody& body);

  double flightSeconds_ = 0;  // physics time flown, summed step by step
  float nextStep_ = 0;        // the step about to be taken
};

}  // namespace bulletcam
