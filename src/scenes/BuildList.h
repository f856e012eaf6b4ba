#pragma once

#include "platform/SceneList.h"

namespace scenes {

/// The scenes of the build, in build-index order.
class BuildList {
 public:
  static platform::SceneList Make();
};

}  // namespace scenes
