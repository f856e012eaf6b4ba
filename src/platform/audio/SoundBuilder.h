#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip;

/// Builds a mono clip in code from layers summed over silence: decaying tones, bursts of
/// band-limited noise and metallic clicks; Finish scales the sum to a common peak. The same
/// layers give the same samples on every platform.
class SoundBuilder {
 public:
  /// The peak every finished clip is scaled to.
  static constexpr float kPeak = 0.9f;
  /// Layers stop once their envelope is this far down: inaudible, and it bounds the work.
  static constexpr float kSilence = 1e-4f;
  /// Clips end with a fade this long, in seconds, so that they do not click.
  static constexpr float kEndFade = 0.005f;
  /// The longest clip, in seconds.
  static constexpr float kMaxSeconds = 60;

  /// A sine from `at` seconds whose frequency glides from startHz towards endHz with time
  /// constant `glide`, and whose level falls from `amplitude` with time constant `decay`.
  struct Tone {
    float at;
    float startHz;
    float endHz;
    float glide;
    float amplitude;
    float decay;
  };

  /// Seeded noise from `at` seconds, kept between two cut-offs, shaped by Envelope.
  struct Burst {
    float at;
    float amplitude;
    float attack;
    float decay;
    float lowCutHz;
    float highCutHz;
    std::uint32_t seed;
  };

  /// A linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
  static float Envelope(float t, float attack, float decay);

  /// `seconds` of silence; a length outside (0, kMaxSeconds] or a rate outside 1 to 384,000
  /// leaves it empty, with a log line, and Finish then gives null.
  SoundBuilder(float seconds, int sampleRate);

  // Layers: one that starts before 0, or with a time constant that is not positive, is
  // skipped with a log line. Whatever runs past the end is cut.
  void Add(const Tone& tone);
  void Add(const Burst& burst);
  /// A metallic click: a tick of bright noise and three inharmonic ringing partials over baseHz.
  void AddClick(float at, float baseHz, std::uint32_t seed);

  const std::vector<float>& samples() const { return samples_; }

  /// Scales the sum to kPeak, fades its end out and makes the clip of it.
  std::shared_ptr<const AudioClip> Finish(std::string name) &&;

 private:
  std::size_t FirstFrame(float at) const;

  int sampleRate_;
  float rate_;
  std::vector<float> samples_;
};

}  // namespace platform
