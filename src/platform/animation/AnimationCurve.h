#pragma once

#include <initializer_list>
#include <vector>

namespace platform {

/// One key of a curve: the value the curve takes at a time.
struct Keyframe {
  float time = 0;
  float value = 0;
};

/// A value over time through keyframes, for animation clips. Between keys it
/// runs straight or smooth; before the first key and after the last it holds
/// the end values.
class AnimationCurve {
 public:
  enum class Interpolation {
    Linear,
    /// Cubic Hermite with automatic tangents: flat at the end keys and at
    /// turning points, elsewhere the slope between the neighbouring keys, so
    /// the curve never overshoots a key it turns at.
    Smooth,
  };

  // Construction
  AnimationCurve() = default;
  /// Keys in any order; keys with a non-finite time or value are dropped with a log line.
  AnimationCurve(std::initializer_list<Keyframe> keys,
                 Interpolation interpolation = Interpolation::Linear);
  /// A straight line from (startTime, startValue) to (endTime, endValue).
  static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
  /// An ease in and out between two keys.
  static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
  /// Adds a key in time order; a non-finite time or value is refused with a log line.
  void AddKey(float time, float value);

  // Reading
  /// The curve's value at that time; 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  Interpolation interpolation() const { return interpolation_; }
  void SetInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }
  /// The time of the last key; 0 without keys.
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  float AutoTangent(std::size_t index) const;

  std::vector<Keyframe> keys_;
  Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace platform
