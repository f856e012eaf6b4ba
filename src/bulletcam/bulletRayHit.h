#pragma once

#include "platform/scene/Component.h"

namespace bulletcam {

/// The bullet's ray probes, which look ahead of a followed bullet each
/// physics step. The rifle derives from it and replaces its hooks with its
/// own, so on a rifle no probe runs and the flags stay false.
class bulletRayHit : public platform::Cloneable<bulletRayHit> {
 public:
  /// The first-sight ray has seen a target.
  bool firstDetecte = false;
  /// The running ray has seen a target.
  bool runningDetect = false;
  /// The hitting ray has seen a target.
  bool hitTarget = false;
};

}  // namespace bulletcam
