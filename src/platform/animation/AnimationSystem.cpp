#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animated.h"

namespace platform {

void AnimationSystem::Add(Animated& animated) {
  items_.push_back(&animated);
}

void AnimationSystem::Remove(Animated& animated) {
  const auto found = std::find(items_.begin(), items_.end(), &animated);
  if (found == items_.end()) return;
  *found = nullptr;
  hasGaps_ = true;
}

std::size_t AnimationSystem::count() const {
  return static_cast<std::size_t>(
      std::count_if(items_.begin(), items_.end(), [](Animated* item) { return item; }));
}

void AnimationSystem::Update(float deltaTime, const EngineSide&) {
  Sweep();
  // Animations may enable or disable others: walk what was there at the start.
  const std::size_t count = items_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (Animated* item = items_[i]) item->Animate(deltaTime);
  }
  Sweep();
}

void AnimationSystem::Sweep() {
  if (!hasGaps_) return;
  std::erase(items_, nullptr);
  hasGaps_ = false;
}

}  // namespace platform
