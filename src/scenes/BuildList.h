#pragma once

#include "platform/scene/SceneList.h"

namespace scenes {

/// The scenes of the build, in build-index order.
class BuildList {
 public:
  static platform::SceneList Make();
};

}  // namespace scenes
