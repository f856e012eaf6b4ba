#pragma once

#include "armoury/CameraLookSc.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace scenes {

/// The armoury camera "ArmouryCamera" at the overview point, turning `stand`;
/// five close-up places "<Part>Place" and look points "<Part>Look" on the
/// stand (so they turn with the gun), the goal objects "TargetPos" and
/// "TargetLook", and the part buttons "ButtBtn", "BodyBtn", "MagBtn",
/// "ScopeBtn", "MuzzleBtn" and "BackBtn" on `canvas`.
struct GunCloseUpPart {
  armoury::CameraLookSc* look = nullptr;
  platform::Button* butt = nullptr;
  platform::Button* body = nullptr;
  platform::Button* mag = nullptr;
  platform::Button* scope = nullptr;
  platform::Button* muzzle = nullptr;
  platform::Button* back = nullptr;
};

GunCloseUpPart BuildGunCloseUpPart(platform::Scene& scene, platform::GameObject& stand,
                                   platform::GameObject& canvas);

}  // namespace scenes
