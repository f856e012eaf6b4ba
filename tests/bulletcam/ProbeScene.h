#pragma once

#include <string>

#include "core/TimeManager.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace bulletcam_test {

/// Fresh game statics, a followed bullet at the origin facing +z, a time
/// manager, and (unless told otherwise) the scene's bullet detector wired to it.
struct ProbeScene {
  enum class Ahead { Target, Obstacle };

  explicit ProbeScene(bool withDetector = true);

  /// A unit box whose near face is `distance` ahead of the bullet; a target
  /// carries a bullet-hit receiver.
  platform::GameObject& Place(Ahead what, float distance, const std::string& name = "Head");
  /// Exactly one physics step, whatever the time scale and step are now.
  void Step();

  testing_support::TestEngine test;
  core::TimeManager& manager;
  platform::GameObject& bullet;
};

}  // namespace bulletcam_test
