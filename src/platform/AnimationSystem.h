#pragma once

namespace platform {

/// Advances every playing animation and animator once per frame.
class AnimationSystem {
 public:
  void Update(float deltaTime);
};

}  // namespace platform
