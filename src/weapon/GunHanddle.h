#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Slider.h"
#include "weapon/Gun.h"

namespace weapon {

/// Holds the player's rifles: keeps one of them active and forwards the
/// player's input to it. Every call does nothing while no rifle is active.
class GunHanddle : public platform::Cloneable<GunHanddle> {
 public:
  // Scene-set fields, in declaration order
  /// The player's view camera; rifles switch only while it is enabled.
  platform::Ref<platform::Camera> FPScamera;
  /// Filled with the rifles among the holder's children when left empty.
  std::vector<platform::Ref<Gun>> Guns;
  std::int32_t GunIndex = 0;
  platform::Ref<Gun> CurrentGun;
  platform::Ref<platform::Slider> mainSlider;

  // Forwarded to the active rifle
  /// One trigger pull.
  void Shoot();
  /// Flips the zoom.
  void Zoom();
  /// Steps through the zoom list and back to unzoomed.
  void ZoomToggle();
  /// One zoom step in (delta >= 1) or out.
  void ZoomAdjust(std::int32_t delta);
  /// Moves the aim adjustment of every later shot.
  void OffsetAdjust(platform::Vector2 delta);
  /// Asks for a reload, from Ready only.
  void Reload();
  /// Breath target of the rifle's look controller: 1 breathing, 0 holding the breath.
  void HoldBreath(std::int32_t n);
  /// A scene binding with nothing to do in this game.
  void Hide(platform::GameObject* object, bool show);

  // Switching
  /// Puts every rifle away, then selects the one at `index` when there is one.
  void SwitchGun(std::int32_t index);
  /// The next rifle, or the first after the last.
  void SwitchGun();

 private:
  void Start() override;
};

}  // namespace weapon
