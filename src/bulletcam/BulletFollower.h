#pragma once

#include "bulletcam/AS_ActionPreset.h"
#include "platform/base/Vector3.h"
#include "platform/scene/GameObject.h"

namespace bulletcam {

/// A close follow shot of the bullet from its side and behind, in slow
/// motion, then a slowed shot of the impact from a distance.
class BulletFollower : public platform::Cloneable<BulletFollower, AS_ActionPreset> {
 public:
  /// Each sight or impact holds the action this many real seconds.
  static constexpr float kActionSeconds = 2.0f;
  static constexpr float kFollowScale = 0.015f;
  static constexpr float kFollowSeconds = 10.0f;
  static constexpr float kFollowDistance = 0.2f;
  static constexpr platform::Vector3 kFollowOffset{1.0f, 0.0f, 0.0f};
  static constexpr float kImpactScale = 0.5f;
  static constexpr float kImpactSeconds = 1.6f;

  /// How far, in world units, the follow shot stands to the bullet's right and behind it.
  float ZoomMulti = 1.0f;

  void Shoot(platform::GameObject& bullet) override;
  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point) override;
  void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver,
                      platform::Vector3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point) override;

 private:
  /// Starts the follow shot of the bullet, looking at `subject`.
  void FollowShot(const AS_Bullet& bullet, platform::GameObject& subject);
};

}  // namespace bulletcam
