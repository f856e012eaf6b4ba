#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "levels/CamDummyDelay.h"
#include "levels/SmoothFollow.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace levels {

/// The sequenced level intro: while its object is enabled, the intro camera's
/// follow component moves from camera dummy to camera dummy, each after the
/// previous one's `delay`; after `delay` seconds, or one second past the whole
/// sequence if that is longer, the intro is hidden, play is handed over and
/// the component removes itself.
class LevelIntro : public platform::Cloneable<LevelIntro> {
 public:
  // Scene-set fields
  platform::Ref<platform::Camera> Cam;
  /// Found on `Cam` when the intro starts.
  platform::Ref<SmoothFollow> CamScript;
  std::vector<platform::Ref<platform::GameObject>> ToEnable;
  std::vector<CamDummyDelay> CamDummies;
  /// Snap the intro camera's rotation to each camera dummy's.
  bool DontRotate = false;
  /// Seconds.
  float delay = 0;
  /// The next camera dummy.
  std::int32_t index = 0;
  /// The running sum of camera dummy delays.
  float Cdelay = 0;

  const platform::ComponentOperations& Operations() const override;
  /// Moves on to camera dummy `index`, if the sequence has one left.
  void SwitchDummy();
  /// Hides the intro, hands over to play and removes this component.
  void EndIt();

 private:
  void OnEnable() override;
  /// The follow camera's target becomes camera dummy `at`; with `DontRotate`
  /// the intro camera takes its rotation.
  void FollowDummy(std::size_t at);
  void ShowDummy(std::size_t at);
  /// One `SwitchDummy` per camera dummy at the running sums of their delays;
  /// `delay` stretches to cover them.
  void ScheduleSwitches();
};

}  // namespace levels
