#pragma once

#include <functional>
#include <string_view>

#include "core/TimeManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/TestEngine.h"
#include "weapon/FirstPersonLook.h"
#include "weapon/Gun.h"

namespace weapon_test {

/// A player with a view camera, its look controller, a rifle camera and one
/// rifle wired as the gameplay scene wires them: bolt 1 s, reload 2 s,
/// shot 0.3 s; bullet and shell templates, scope overlay, aim mark, zoom
/// slider, follow camera with its home, a separate rifle model and one
/// hidden part. No time manager unless asked for: without one the time
/// scale stays 1 while bullets live.
///
///   Player
///     View (Camera, FirstPersonLook) -- GunCamera, FollowHome, Rifle (Gun) -- ShellSpawn
struct RifleRig {
  static constexpr float kBoltSeconds = 1.0f;
  static constexpr float kReloadSeconds = 2.0f;

  /// `addGun` puts the rifle component on the rifle object (a Gun unless a test needs another).
  explicit RifleRig(testing_support::TestEngine& test,
                    const std::function<weapon::Gun&(platform::GameObject&)>& addGun = {});

  /// A time manager wired to the rifle, as the gameplay scene has.
  core::TimeManager& AddTimeManager();
  /// Live copies of the template of that name.
  int Count(std::string_view name) const;
  /// Runs frames until `done` holds (at most `seconds` of real time); the game time then.
  float RunUntil(const std::function<bool()>& done, double seconds = 10.0);
  /// Runs frames until a pull would fire: ready, chambered and past the fire rate.
  void RunUntilReady();
  float Now() const;

  testing_support::TestEngine& test;
  platform::GameObject* player;
  platform::Camera* view;
  weapon::FirstPersonLook* look;
  platform::Camera* gunCamera;
  platform::Transform* followHome;
  platform::GameObject* rifle;
  platform::Animation* animation;
  platform::AudioSource* audio;
  weapon::Gun* gun;
  platform::GameObject* bulletTemplate;
  platform::GameObject* shellTemplate;
  platform::Image* scope;
  platform::Image* aimMark;
  platform::Slider* slider;
  platform::Camera* followCam;
  platform::GameObject* firstGun;
  platform::GameObject* hidePart;
};

}  // namespace weapon_test
