#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace platform {

float AnimationClip::length() const {
  if (length_) return *length_;
  float end = 0;
  for (const CurveBinding& binding : curves_) end = std::max(end, binding.curve.endTime());
  return end;
}

void AnimationClip::SetLength(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::Write("Clip '" + name_ + "': length refused, it must be finite and not negative");
    return;
  }
  length_ = seconds;
}

void AnimationClip::SetFrameRate(float framesPerSecond) {
  if (!std::isfinite(framesPerSecond) || framesPerSecond <= 0) {
    Log::Write("Clip '" + name_ + "': frame rate refused, it must be positive and finite");
    return;
  }
  frameRate_ = framesPerSecond;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  for (CurveBinding& binding : curves_) {
    if (binding.path == path && binding.property == property) {
      binding.curve = std::move(curve);
      return;
    }
  }
  curves_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
  if (!std::isfinite(event.time)) {
    Log::Write("Clip '" + name_ + "': event '" + event.operation +
               "' refused, its time is not finite");
    return;
  }
  const auto after =
      std::upper_bound(events_.begin(), events_.end(), event.time,
                       [](float time, const AnimationEvent& other) { return time < other.time; });
  events_.insert(after, std::move(event));
}

}  // namespace platform
