#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/base/Vector3.h"
#include "platform/base/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace targets {

/// A wanderer: every 100 to 499 frames it picks a random spot (one of `spots` when the
/// scene gives them, else anywhere within 200 units of the world origin) and walks
/// there or stands idle, turning towards it, and falls by its own gravity.
class Enemy : public platform::Cloneable<Enemy> {
 public:
  static constexpr int kSpotMin = -200;     // inclusive, world units
  static constexpr int kSpotMax = 200;      // exclusive
  static constexpr int kThinkMin = 100;     // frames, inclusive
  static constexpr int kThinkMax = 500;     // exclusive
  static constexpr float kTurnRate = 5.0f;  // per second
  static constexpr float kFallAcceleration = -90.0f;
  static constexpr float kPoseFade = 0.3f;
  static constexpr float kGroundProbeMargin = 0.1f;
  static constexpr std::int32_t kWalk = 0;
  static constexpr std::int32_t kIdle = 1;

  // Scene-set fields, in declaration order
  float GravityMult = 1.0f;
  float Slip = 10.0f;
  float fallvelocity = 0.0f;
  platform::Vector3 moveDirection;
  /// Whose clips are played; the figure itself when the scene sets none.
  platform::Ref<platform::Transform> Myself;
  float Speed = 3.0f;
  std::vector<std::shared_ptr<const platform::AudioClip>> footstepSound;
  platform::Vector3 targetPosition;
  std::int32_t timethink = 0;
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  std::int32_t state = kWalk;
  platform::Ref<platform::CharacterController> characterController;  // taken before the first frame
  float DistanceToGround = 0.1f;
  bool isGrounded = false;
  /// Where it may walk to; empty for anywhere near the origin.
  std::vector<platform::Vector3> spots;

  /// On the ground: the controller touched it, or a short ray down from the collider meets
  /// something.
  bool GroundChecking() const;

 private:
  void Start() override;
  void Update() override;

  void Think();
  static platform::Vector3 AnySpot(platform::Random& random);
  void Turn(platform::Vector3 towardsSpot, float deltaTime);
  void Walk(platform::Vector3 towardsSpot, float deltaTime);
  void CrossFade(const std::string& clip);
};

}  // namespace targets
