#pragma once

namespace platform {

/// Runs the move, look and rotate tweens of scene objects.
class TweenSystem {
 public:
  void Update(float deltaTime);
};

}  // namespace platform
