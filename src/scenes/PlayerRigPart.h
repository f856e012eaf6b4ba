#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Scene.h"
#include "scenes/BulletCamPart.h"
#include "scenes/RiflePart.h"

namespace scenes {

/// The player as a level sees them: the rifle part and its bullet camera, seeing as far
/// as the longest shot under one sky, the rifle drawn by its own camera on its own layer,
/// and a bullet that kills with one body hit and shows its slug to the follow shots.
struct PlayerRigPart {
  /// The layer only the rifle camera draws.
  static constexpr int kRifleLayer = 8;
  static constexpr float kEyeHeight = 1.7f;
  static constexpr float kFarPlane = 1500.0f;
  static constexpr float kBulletDamage = 100.0f;

  RiflePart rifle;
  BulletCamPart cam;
  std::shared_ptr<platform::Material> sky;
};

PlayerRigPart BuildPlayerRigPart(platform::Scene& scene);

}  // namespace scenes
