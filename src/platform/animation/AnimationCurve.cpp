#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, Interpolation interpolation)
    : interpolation_(interpolation) {
  for (const Keyframe& key : keys) AddKey(key.time, key.value);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime,
                                      float endValue) {
  return {{{startTime, startValue}, {endTime, endValue}}, Interpolation::Linear};
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime,
                                         float endValue) {
  return {{{startTime, startValue}, {endTime, endValue}}, Interpolation::Smooth};
}

void AnimationCurve::AddKey(float time, float value) {
  // A NaN time would break the ordering every lookup relies on.
  if (!std::isfinite(time) || !std::isfinite(value)) {
    Log::Write("Animation curve key refused: time and value must be finite");
    return;
  }
  const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const Keyframe& key) { return t < key.time; });
  keys_.insert(after, {time, value});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the key before it starts the segment.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const std::size_t i = static_cast<std::size_t>(next - keys_.begin()) - 1;
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  if (interpolation_ == Interpolation::Linear) return a.value + (b.value - a.value) * s;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * AutoTangent(i) +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * AutoTangent(i + 1);
}

float AnimationCurve::AutoTangent(std::size_t index) const {
  if (index == 0 || index + 1 >= keys_.size()) return 0;
  const Keyframe& before = keys_[index - 1];
  const Keyframe& key = keys_[index];
  const Keyframe& after = keys_[index + 1];
  const bool turns = (key.value - before.value) * (after.value - key.value) <= 0;
  if (turns || after.time <= before.time) return 0;
  return (after.value - before.value) / (after.time - before.time);
}

}  // namespace platform
