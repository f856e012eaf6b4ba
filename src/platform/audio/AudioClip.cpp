#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace platform {
namespace {

// Far above any real device; keeps length arithmetic in range.
constexpr int kMaximumSampleRate = 384000;
// Frame counts are ints.
constexpr std::size_t kMaximumSamples = std::numeric_limits<int>::max();

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
  const bool validChannels = channels == 1 || channels == 2;
  if (sampleRate <= 0 || sampleRate > kMaximumSampleRate || !validChannels || samples.empty() ||
      samples.size() % channels != 0 || samples.size() > kMaximumSamples) {
    Log::Write(fmt::format("AudioClip {}: refused ({} Hz, {} channels, {} samples)", name,
                           sampleRate, channels, samples.size()));
    return nullptr;
  }
  for (float& sample : samples)
    sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0;
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
}

}  // namespace platform
