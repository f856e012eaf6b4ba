#pragma once

namespace platform {

/// Two one-pole low-pass stages in a row: gentle, but steep enough to shape noise.
class LowPassFilter {
 public:
  LowPassFilter(float cutoffHz, float sampleRate);

  /// Filters the next sample.
  float Next(float x) {
    first_ += blend_ * (x - first_);
    second_ += blend_ * (first_ - second_);
    return second_;
  }

 private:
  float blend_;
  float first_ = 0;
  float second_ = 0;
};

}  // namespace platform
