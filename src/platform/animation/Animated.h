#pragma once

namespace platform {

/// Something the animation system advances once per frame: an animation or an animator.
class Animated {
 public:
  /// Advances playback by the frame's scaled delta and writes the pose.
  virtual void Animate(float deltaTime) = 0;

 protected:
  Animated() = default;
  Animated(const Animated&) = default;
  Animated& operator=(const Animated&) = default;
  ~Animated() = default;
};

}  // namespace platform
