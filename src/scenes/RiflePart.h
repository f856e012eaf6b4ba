#pragma once

#include "core/TimeManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "scenes/RifleSettings.h"
#include "weapon/FirstPersonLook.h"
#include "weapon/Gun.h"

namespace scenes {

/// A player looking through one bolt-action rifle: view camera and look
/// controller, rifle camera, the rifle with its clips, sounds, bullet and
/// shell templates, scope overlay, aim mark, zoom slider, follow camera with
/// its home, a separate rifle model and one part hidden while following.
///
///   Player
///     View (Camera, FirstPersonLook) -- GunCamera, FollowHome, Rifle (Gun) -- ShellSpawn
///
/// Every pointer is set by BuildRiflePart, the time manager only when asked for.
struct RiflePart {
  platform::GameObject* player = nullptr;
  platform::Camera* view = nullptr;
  weapon::FirstPersonLook* look = nullptr;
  platform::Camera* gunCamera = nullptr;
  platform::Transform* followHome = nullptr;
  platform::GameObject* rifle = nullptr;
  platform::Animation* animation = nullptr;
  platform::AudioSource* audio = nullptr;
  weapon::Gun* gun = nullptr;
  platform::GameObject* bulletTemplate = nullptr;
  platform::GameObject* shellTemplate = nullptr;
  platform::Image* scope = nullptr;
  platform::Image* aimMark = nullptr;
  platform::Slider* slider = nullptr;
  platform::Camera* followCam = nullptr;
  platform::GameObject* firstGun = nullptr;
  platform::GameObject* hidePart = nullptr;
  core::TimeManager* timeManager = nullptr;
};

/// Builds the rifle part at the root of the scene.
RiflePart BuildRiflePart(platform::Scene& scene, const RifleSettings& settings = {});

}  // namespace scenes
