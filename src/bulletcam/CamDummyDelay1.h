#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace bulletcam {

/// A camera place of a level intro and how long the camera stays there.
struct CamDummyDelay1 {
  platform::Ref<platform::Transform> CamDummy;
  /// Seconds.
  float delay = 0;
};

}  // namespace bulletcam
