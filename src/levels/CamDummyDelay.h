#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace levels {

/// A camera place of a level intro and how long the camera stays there.
struct CamDummyDelay {
  platform::Ref<platform::Transform> CamDummy;
  /// Seconds.
  float delay = 0;
};

}  // namespace levels
