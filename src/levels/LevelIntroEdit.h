#pragma once

#include <cstdint>
#include <vector>

#include "levels/CamDummyDelay1.h"
#include "levels/SmoothFollow.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace levels {

/// The plain level intro: while its object is enabled, for `delay` seconds an
/// intro camera replaces the main camera (which sees through the `After` mask
/// meanwhile) and the intro-only objects show; then everything is put back and
/// play is handed over.
class LevelIntroEdit : public platform::Cloneable<LevelIntroEdit> {
 public:
  // Scene-set fields
  platform::Ref<platform::Camera> MainCam;
  /// Given back to `MainCam` when the intro ends.
  std::int32_t Before = platform::Camera::kEverything;
  /// Given to `MainCam` while the intro runs.
  std::int32_t After = platform::Camera::kEverything;
  platform::Ref<platform::Camera> Cam;
  /// Unused by this intro; kept as the scene sets it.
  platform::Ref<SmoothFollow> CamScript;
  std::vector<platform::Ref<platform::GameObject>> ToEnable;
  /// Hidden when the intro ends.
  std::vector<CamDummyDelay1> CamDummies;
  /// Unused by this intro; kept as the scene sets it.
  bool DontRotate = false;
  /// Seconds.
  float delay = 0;
  std::int32_t index = 0;
  float Cdelay = 0;

  const platform::ComponentOperations& Operations() const override;
  /// Puts the main camera back, hides the intro, hands over to play and
  /// deactivates its own object.
  void EndIt();

 private:
  void OnEnable() override;
};

}  // namespace levels
