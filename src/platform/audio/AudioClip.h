#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A sound held in memory: float samples in [-1, 1], interleaved by channel.
/// Clips never change once made, so sources and the mixer share them freely
/// (also across the audio thread) through `std::shared_ptr<const AudioClip>`.
class AudioClip {
 public:
  // Creation
  /// A clip of one or two channels; samples are clamped to [-1, 1] and
  /// non-finite ones become 0. A bad rate, channel count or sample count
  /// (none, or not whole frames) gives null with a log line.
  static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                 std::vector<float> samples);

  // Properties
  const std::string& name() const { return name_; }
  /// Frames per second.
  int sampleRate() const { return sampleRate_; }
  /// 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  /// Sample count per channel.
  int frames() const { return static_cast<int>(samples_.size()) / channels_; }
  /// Seconds at pitch 1.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  /// All samples, interleaved by channel.
  const std::vector<float>& samples() const { return samples_; }
  /// One sample; frame and channel must be in range.
  float Sample(int frame, int channel) const { return samples_[frame * channels_ + channel]; }

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace platform
