#pragma once

#include <cstddef>
#include <vector>

namespace platform {

struct EngineSide;

class Animated;

/// Advances every enabled animation and animator once per frame, after the
/// frame's Update hooks, delayed calls and routines, with scaled time.
class AnimationSystem {
 public:
  // Registration, by the components as they are enabled and disabled
  /// Adds it to the frame's pass; one added during a pass waits for the next.
  void Add(Animated& animated);
  void Remove(Animated& animated);
  std::size_t count() const;

  // The frame
  void Update(float deltaTime, const EngineSide&);

 private:
  void Sweep();

  std::vector<Animated*> items_;  // null where one was removed; swept outside passes
  bool hasGaps_ = false;
};

}  // namespace platform
