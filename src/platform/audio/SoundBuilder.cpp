#include "platform/audio/SoundBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/audio/WhiteNoise.h"
#include "platform/base/Log.h"
#include "platform/base/Mathf.h"

namespace platform {
namespace {

constexpr float kTwoPi = 2 * Mathf::kPi;
// As AudioClip accepts.
constexpr int kMaxSampleRate = 384000;

bool Positive(float value) {
  return std::isfinite(value) && value > 0;
}

bool FromZero(float value) {
  return std::isfinite(value) && value >= 0;
}

}  // namespace

float SoundBuilder::Envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

SoundBuilder::SoundBuilder(float seconds, int sampleRate)
    : sampleRate_(sampleRate), rate_(static_cast<float>(sampleRate)) {
  if (!Positive(seconds) || seconds > kMaxSeconds || sampleRate < 1 ||
      sampleRate > kMaxSampleRate) {
    Log::Write(fmt::format("SoundBuilder: refused length {} s at {} Hz", seconds, sampleRate));
    return;
  }
  samples_.assign(static_cast<std::size_t>(seconds * rate_), 0.0f);
}

std::size_t SoundBuilder::FirstFrame(float at) const {
  const float frame = at * rate_;
  if (frame >= static_cast<float>(samples_.size())) return samples_.size();
  return static_cast<std::size_t>(static_cast<int>(frame));
}

void SoundBuilder::Add(const Tone& tone) {
  if (!FromZero(tone.at) || !Positive(tone.glide) || !Positive(tone.decay)) {
    Log::Write(fmt::format("SoundBuilder: tone at {} s skipped (glide {}, decay {})", tone.at,
                           tone.glide, tone.decay));
    return;
  }
  double phase = 0;
  for (std::size_t i = FirstFrame(tone.at); i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / rate_ - tone.at;
    const float level = tone.amplitude * std::exp(-t / tone.decay);
    if (level < kSilence) break;
    const float hz = tone.endHz + (tone.startHz - tone.endHz) * std::exp(-t / tone.glide);
    samples_[i] += level * static_cast<float>(std::sin(phase));
    phase += kTwoPi * hz / rate_;
  }
}

void SoundBuilder::Add(const Burst& burst) {
  if (!FromZero(burst.at) || !FromZero(burst.attack) || !Positive(burst.decay)) {
    Log::Write(fmt::format("SoundBuilder: burst at {} s skipped (attack {}, decay {})", burst.at,
                           burst.attack, burst.decay));
    return;
  }
  WhiteNoise noise(burst.seed);
  LowPassFilter keepBelow(burst.highCutHz, rate_);
  LowPassFilter removeBelow(burst.lowCutHz, rate_);
  for (std::size_t i = FirstFrame(burst.at); i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / rate_ - burst.at;
    const float level = burst.amplitude * Envelope(t, burst.attack, burst.decay);
    if (t > burst.attack && level < kSilence) break;
    const float smooth = keepBelow.Next(noise.Next());
    samples_[i] += level * (smooth - removeBelow.Next(smooth));
  }
}

void SoundBuilder::AddClick(float at, float baseHz, std::uint32_t seed) {
  Add(Burst{at, 0.8f, 0.0003f, 0.004f, 1500, 9000, seed});
  Add(Tone{at, baseHz, baseHz, 1, 0.35f, 0.025f});
  Add(Tone{at, baseHz * 1.47f, baseHz * 1.47f, 1, 0.25f, 0.018f});
  Add(Tone{at, baseHz * 2.31f, baseHz * 2.31f, 1, 0.15f, 0.012f});
}

std::shared_ptr<const AudioClip> SoundBuilder::Finish(std::string name) && {
  float peak = 0;
  for (float sample : samples_) peak = std::max(peak, std::abs(sample));
  const float gain = peak > 0 ? kPeak / peak : 0;
  const std::size_t fade = std::min(samples_.size(), static_cast<std::size_t>(kEndFade * rate_));
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const std::size_t left = samples_.size() - i;
    const float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1;
    samples_[i] *= gain * tail;
  }
  return AudioClip::Create(std::move(name), sampleRate_, 1, std::move(samples_));
}

}  // namespace platform
