#include "platform/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace platform {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)), wrapMode_(clip_->wrapMode()) {
}

void AnimationState::SetTime(float seconds) {
  if (Refuses(seconds, "time")) return;
  time_ = seconds;
  atPassStart_ = true;
}

float AnimationState::normalizedTime() const {
  const float clipLength = length();
  return clipLength > 0 ? static_cast<float>(time_ / clipLength) : 0.0f;
}

void AnimationState::SetNormalizedTime(float normalizedTime) {
  if (Refuses(normalizedTime, "normalised time")) return;
  SetTime(normalizedTime * length());
}

void AnimationState::SetSpeed(float speed) {
  if (!Refuses(speed, "speed")) speed_ = speed;
}

void AnimationState::SetWeight(float weight) {
  if (!Refuses(weight, "weight")) weight_ = std::max(weight, 0.0f);
}

bool AnimationState::Refuses(float value, const char* what) const {
  if (std::isfinite(value)) return false;
  Log::Write("Animation state '" + name_ + "': " + what + " refused, it is not finite");
  return true;
}

void AnimationState::SetClip(std::shared_ptr<const AnimationClip> clip) {
  clip_ = std::move(clip);
  wrapMode_ = clip_->wrapMode();
  ++generation_;
  bound_ = false;
  bindings_.clear();
  reportedEvents_.clear();
}

}  // namespace platform
