#pragma once

#include <cstdint>

#include "bulletcam/AS_ActionPreset.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bulletcam {

/// The scope's aim detector, on the aiming camera: the aim mark turns green
/// over a target and red over anything else, and the label names a head or
/// a body. The rifle follows a shot exactly when the mark is green.
class camRAy : public platform::Cloneable<camRAy, AS_ActionPreset> {
 public:
  /// Every layer but 2, 4, 26, 27 and 29 (0xD3FFFFEB).
  static constexpr std::int32_t ignoreWalkThru = -738197525;
  static constexpr float kAimReach = 2000.0f;

  platform::Ref<platform::Image> simpleAim;
  platform::Ref<platform::Text> BodyDetectiontext;

  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point) override;

 private:
  // The preset's own look-up waits for the bullet detector to name it.
  void Start() override {}
  void Update() override;

  /// A head or body under the mark: the shot will be followed, the label names the part.
  void MarkBodyPart(const char* label);
  /// Anything but a target under the mark.
  void MarkObstacle();
};

}  // namespace bulletcam
