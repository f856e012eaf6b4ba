#pragma once

#include <memory>
#include <vector>

namespace platform {
class AudioClip;
}  // namespace platform

namespace scenes {

/// The game's sounds, built from the engine's tones, noise bursts and clicks, so
/// the game ships without recorded audio. Every clip is 44,100 Hz mono, peaks at
/// 0.9, and comes out the same on every call.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // Rifle
  /// A sharp crack over a low boom, with a fading tail.
  static std::shared_ptr<const platform::AudioClip> Shot();
  /// Two metallic clicks: the bolt back, then home.
  static std::shared_ptr<const platform::AudioClip> Bolt();
  /// Two slides and a clack.
  static std::shared_ptr<const platform::AudioClip> Reload();

  // Menus
  static std::shared_ptr<const platform::AudioClip> ButtonClick();

  // Bullet hits
  /// A dull thud.
  static std::shared_ptr<const platform::AudioClip> HitFlesh();
  /// A ricochet: a hard tick and a falling ping.
  static std::shared_ptr<const platform::AudioClip> HitHard();

  /// Every clip above, in that order.
  static std::vector<std::shared_ptr<const platform::AudioClip>> All();
};

}  // namespace scenes
