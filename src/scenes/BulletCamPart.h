#pragma once

#include "bulletcam/AS_ActionCamera.h"
#include "bulletcam/AS_Bullet.h"
#include "bulletcam/BulletFollower.h"
#include "bulletcam/SmoothFollow1.h"
#include "bulletcam/SmoothFollow2.h"
#include "bulletcam/bulletDetector.h"
#include "bulletcam/bulletRayHit.h"
#include "bulletcam/camRAy.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "scenes/RiflePart.h"

namespace scenes {

/// What a bullet camera part may vary.
struct BulletCamSettings {
  /// The bullet carries the marker the second chase camera follows.
  bool withBehind2 = true;
  /// The action camera films bullets through a follow-shot preset.
  bool withPreset = true;
  /// The action camera leaves the time scale to the time manager between its own requests.
  bool leaveTimeToManager = false;
};

/// The bullet camera around a rifle part: the bullet detector, the action
/// camera with its follow-shot preset, the aim detector on the view with its
/// body-part label, the two chase cameras on the follow camera, and a bullet
/// template that flies (a rigid body without gravity) and carries the ray
/// probes, its two animated parts and its camera seats.
///
///   Bullet -- Casing (Animator), Tracer (Animator), point, point2, Behind[, Behind2]
///
/// Every pointer is set by BuildBulletCamPart, `follower` only with the preset.
struct BulletCamPart {
  bulletcam::bulletDetector* detector = nullptr;
  bulletcam::AS_ActionCamera* actionCamera = nullptr;
  platform::Camera* actionView = nullptr;
  bulletcam::BulletFollower* follower = nullptr;
  bulletcam::camRAy* aim = nullptr;
  platform::Text* bodyLabel = nullptr;
  bulletcam::SmoothFollow1* chase = nullptr;
  bulletcam::SmoothFollow2* chaseBehind = nullptr;
  bulletcam::AS_Bullet* flight = nullptr;
  bulletcam::bulletRayHit* probes = nullptr;
};

/// Builds the part at the root of the scene around the rifle, adding a time
/// manager to the rifle when it has none.
BulletCamPart BuildBulletCamPart(platform::Scene& scene, RiflePart& rifle,
                                 const BulletCamSettings& settings = {});

}  // namespace scenes
