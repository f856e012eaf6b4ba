#pragma once

#include "bulletcam/AS_BulletHiter.h"

namespace scenes {

/// A figure's part on the demo range: a hit knocks the whole figure over and
/// takes it off the marksman's list.
class RangeTarget : public platform::Cloneable<RangeTarget, bulletcam::AS_BulletHiter> {
 public:
  /// The tag of a figure still standing.
  static constexpr const char* kStandingTag = "Target";

  void OnHit(const platform::RaycastHit& hit, bulletcam::AS_Bullet& bullet) override;
};

}  // namespace scenes
