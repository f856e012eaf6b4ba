#pragma once

#include <string_view>

#include "bulletcam/SmoothFollow.h"
#include "platform/scene/Component.h"

namespace bulletcam {

/// The chase camera that falls back on the bullet's "Behind" marker.
class SmoothFollow1 : public platform::Cloneable<SmoothFollow1, SmoothFollow> {
 protected:
  std::string_view markerName() const override;
};

}  // namespace bulletcam
