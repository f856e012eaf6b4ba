/*
 * Drives the action camera through one bullet's flight. Shoot places it at the bullet, a sighting
 * starts the slow follow shot, and a hit replaces that with a slowed view of the impact point.
 * Without an action camera each handler returns at once, and the base preset is not told either.
 */
#include "bulletcam/BulletFollower.h"

#include "bulletcam/AS_ActionCamera.h"
#include "bulletcam/AS_Bullet.h"
#include "bulletcam/AS_BulletHiter.h"

namespace bulletcam {

using platform::Vector3;

void BulletFollower::Shoot(platform::GameObject& bullet) {
  if (!ActionCam) return;
  ActionCam->InAction = false;
  ActionCam->ObjectLookAt = bullet;
  ActionCam->SetPosition(bullet.transform().position(), false);
}

void BulletFollower::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, Vector3 point) {
  if (!ActionCam) return;
  // Shoot clears InAction for each new bullet; an action started since then keeps its shot.
  if (!ActionCam->InAction) FollowShot(bullet, bullet.gameObject());
  AS_ActionPreset::FirstDetected(bullet, receiver, point);
}

void BulletFollower::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, Vector3 point) {
  if (!ActionCam) return;
  // The closing shot looks at the receiver instead of the bullet, and is left out once HitTarget
  // is set.
  if (!ActionCam->HitTarget) FollowShot(bullet, receiver.gameObject());
  AS_ActionPreset::TargetDetected(bullet, receiver, point);
}

void BulletFollower::TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, Vector3 point) {
  if (!ActionCam) return;
  AS_ActionCamera& rig = *ActionCam;
  rig.ActionBullet(kActionSeconds);
  rig.ObjectLookAt = nullptr;
  rig.SlowmotionNow(kImpactScale, kImpactSeconds);
  rig.Follow = true;
  rig.lookAtPosition = point;
  rig.SetPositionDistance(point, true);
  AS_ActionPreset::TargetHited(bullet, receiver, point);
}

void BulletFollower::FollowShot(const AS_Bullet& bullet, platform::GameObject& subject) {
  AS_ActionCamera& rig = *ActionCam;
  rig.Follow = true;
  rig.ObjectLookAt = subject;
  rig.ActionBullet(kActionSeconds);
  rig.Slowmotion(kFollowScale, kFollowSeconds);
  rig.LengthMult = kFollowDistance;
  // With ZoomMulti 1, a bullet at the origin flying along +z with +x to its right puts the camera
  // at (1, 0, -1).
  const platform::Transform& flying = bullet.transform();
  // Before the first sight is noted the camera jumps; after it, it glides.
  rig.SetPosition(flying.position() + flying.right() * ZoomMulti - flying.forward() * ZoomMulti,
                  rig.Detected);
  rig.CameraOffset = kFollowOffset;
}

}  // namespace bulletcam
