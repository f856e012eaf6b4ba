#include "scenes/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/base/Mathf.h"

namespace scenes {

using namespace platform;
namespace {

constexpr float kRate = SoundSynth::kSampleRate;
constexpr float kTwoPi = 2 * Mathf::kPi;
constexpr float kPeak = 0.9f;
// Layers stop once their envelope is this far down: inaudible, and it bounds the work.
constexpr float kSilence = 1e-4f;
// Clip ends fade over this long so that they do not click.
constexpr float kEndFade = 0.005f;

// Small, fast and the same on every platform, unlike the standard distributions.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Two one-pole stages: gentle, but steep enough to shape noise.
class LowPass {
 public:
  explicit LowPass(float cutoffHz) : blend_(1 - std::exp(-kTwoPi * cutoffHz / kRate)) {}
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

// A linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
float Envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A sine whose frequency glides from startHz towards endHz with time constant `glide`.
struct Tone {
  float at;
  float startHz;
  float endHz;
  float glide;
  float amplitude;
  float decay;
};

// Noise kept between two cut-offs.
struct Burst {
  float at;
  float amplitude;
  float attack;
  float decay;
  float lowCutHz;
  float highCutHz;
  std::uint32_t seed;
};

int FirstFrame(float at) {
  return static_cast<int>(at * kRate);
}

void Add(std::vector<float>& out, const Tone& tone) {
  double phase = 0;
  for (std::size_t i = FirstFrame(tone.at); i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate - tone.at;
    const float level = tone.amplitude * std::exp(-t / tone.decay);
    if (level < kSilence) break;
    const float hz = tone.endHz + (tone.startHz - tone.endHz) * std::exp(-t / tone.glide);
    out[i] += level * static_cast<float>(std::sin(phase));
    phase += kTwoPi * hz / kRate;
  }
}

void Add(std::vector<float>& out, const Burst& burst) {
  Noise noise(burst.seed);
  LowPass keepBelow(burst.highCutHz);
  LowPass removeBelow(burst.lowCutHz);
  for (std::size_t i = FirstFrame(burst.at); i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate - burst.at;
    const float level = burst.amplitude * Envelope(t, burst.attack, burst.decay);
    if (t > burst.attack && level < kSilence) break;
    const float smooth = keepBelow.Next(noise.Next());
    out[i] += level * (smooth - removeBelow.Next(smooth));
  }
}

// A metallic click: a tick of bright noise and three inharmonic ringing partials.
void AddClick(std::vector<float>& out, float at, float baseHz, std::uint32_t seed) {
  Add(out, Burst{at, 0.8f, 0.0003f, 0.004f, 1500, 9000, seed});
  Add(out, Tone{at, baseHz, baseHz, 1, 0.35f, 0.025f});
  Add(out, Tone{at, baseHz * 1.47f, baseHz * 1.47f, 1, 0.25f, 0.018f});
  Add(out, Tone{at, baseHz * 2.31f, baseHz * 2.31f, 1, 0.15f, 0.012f});
}

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Scales to the common peak and fades the last few milliseconds out.
std::shared_ptr<const AudioClip> Finish(std::string name, std::vector<float> samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  const float gain = peak > 0 ? kPeak / peak : 0;
  const std::size_t fade = std::min(samples.size(), static_cast<std::size_t>(kEndFade * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::size_t left = samples.size() - i;
    const float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1;
    samples[i] *= gain * tail;
  }
  return AudioClip::Create(std::move(name), SoundSynth::kSampleRate, 1, std::move(samples));
}

}  // namespace

std::shared_ptr<const AudioClip> SoundSynth::Shot() {
  std::vector<float> out = Silence(0.7f);
  Add(out, Burst{0, 1.0f, 0.0005f, 0.006f, 1500, 12000, 11});   // crack
  Add(out, Tone{0, 140, 45, 0.06f, 0.8f, 0.09f});               // boom
  Add(out, Burst{0, 0.6f, 0.001f, 0.05f, 40, 500, 12});         // blast body
  Add(out, Burst{0.005f, 0.25f, 0.02f, 0.22f, 100, 1800, 13});  // tail
  return Finish("Shot", std::move(out));
}

std::shared_ptr<const AudioClip> SoundSynth::Bolt() {
  std::vector<float> out = Silence(0.4f);
  AddClick(out, 0.02f, 2400, 21);
  AddClick(out, 0.22f, 3100, 22);
  return Finish("Bolt", std::move(out));
}

std::shared_ptr<const AudioClip> SoundSynth::Reload() {
  std::vector<float> out = Silence(0.8f);
  Add(out, Burst{0, 1.2f, 0.10f, 0.05f, 800, 4000, 31});       // slide out
  Add(out, Burst{0.3f, 1.0f, 0.08f, 0.04f, 900, 4500, 32});    // slide in
  Add(out, Burst{0.6f, 0.9f, 0.0005f, 0.01f, 300, 6000, 33});  // clack
  Add(out, Tone{0.6f, 320, 220, 0.03f, 0.5f, 0.04f});
  Add(out, Tone{0.6f, 1900, 1900, 1, 0.2f, 0.03f});
  return Finish("Reload", std::move(out));
}

std::shared_ptr<const AudioClip> SoundSynth::ButtonClick() {
  std::vector<float> out = Silence(0.1f);
  Add(out, Tone{0, 1800, 1200, 0.01f, 0.6f, 0.008f});
  Add(out, Burst{0, 0.3f, 0.0002f, 0.002f, 2000, 10000, 41});
  return Finish("ButtonClick", std::move(out));
}

std::shared_ptr<const AudioClip> SoundSynth::HitFlesh() {
  std::vector<float> out = Silence(0.35f);
  Add(out, Tone{0, 95, 55, 0.05f, 0.9f, 0.07f});
  Add(out, Burst{0, 0.6f, 0.002f, 0.04f, 30, 350, 51});
  Add(out, Burst{0.002f, 0.15f, 0.001f, 0.015f, 200, 1200, 52});
  return Finish("HitFlesh", std::move(out));
}

std::shared_ptr<const AudioClip> SoundSynth::HitHard() {
  std::vector<float> out = Silence(0.6f);
  Add(out, Burst{0, 0.8f, 0.0003f, 0.004f, 2500, 14000, 61});  // impact
  Add(out, Tone{0.01f, 3200, 1700, 0.25f, 0.5f, 0.18f});       // ping
  Add(out, Tone{0.01f, 4700, 2500, 0.25f, 0.2f, 0.1f});
  return Finish("HitHard", std::move(out));
}

std::vector<std::shared_ptr<const AudioClip>> SoundSynth::All() {
  return {Shot(), Bolt(), Reload(), ButtonClick(), HitFlesh(), HitHard()};
}

}  // namespace scenes
