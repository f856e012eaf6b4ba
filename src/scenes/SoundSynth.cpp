#include "scenes/SoundSynth.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBuilder.h"

namespace scenes {

using platform::AudioClip;
using platform::SoundBuilder;
using Burst = SoundBuilder::Burst;
using Tone = SoundBuilder::Tone;

std::shared_ptr<const AudioClip> SoundSynth::Shot() {
  SoundBuilder sound(0.7f, kSampleRate);
  sound.Add(Burst{0, 1.0f, 0.0005f, 0.006f, 1500, 12000, 11});   // crack
  sound.Add(Tone{0, 140, 45, 0.06f, 0.8f, 0.09f});               // boom
  sound.Add(Burst{0, 0.6f, 0.001f, 0.05f, 40, 500, 12});         // blast body
  sound.Add(Burst{0.005f, 0.25f, 0.02f, 0.22f, 100, 1800, 13});  // tail
  return std::move(sound).Finish("Shot");
}

std::shared_ptr<const AudioClip> SoundSynth::Bolt() {
  SoundBuilder sound(0.4f, kSampleRate);
  sound.AddClick(0.02f, 2400, 21);
  sound.AddClick(0.22f, 3100, 22);
  return std::move(sound).Finish("Bolt");
}

std::shared_ptr<const AudioClip> SoundSynth::Reload() {
  SoundBuilder sound(0.8f, kSampleRate);
  sound.Add(Burst{0, 1.2f, 0.10f, 0.05f, 800, 4000, 31});       // slide out
  sound.Add(Burst{0.3f, 1.0f, 0.08f, 0.04f, 900, 4500, 32});    // slide in
  sound.Add(Burst{0.6f, 0.9f, 0.0005f, 0.01f, 300, 6000, 33});  // clack
  sound.Add(Tone{0.6f, 320, 220, 0.03f, 0.5f, 0.04f});
  sound.Add(Tone{0.6f, 1900, 1900, 1, 0.2f, 0.03f});
  return std::move(sound).Finish("Reload");
}

std::shared_ptr<const AudioClip> SoundSynth::ButtonClick() {
  SoundBuilder sound(0.1f, kSampleRate);
  sound.Add(Tone{0, 1800, 1200, 0.01f, 0.6f, 0.008f});
  sound.Add(Burst{0, 0.3f, 0.0002f, 0.002f, 2000, 10000, 41});
  return std::move(sound).Finish("ButtonClick");
}

std::shared_ptr<const AudioClip> SoundSynth::HitFlesh() {
  SoundBuilder sound(0.35f, kSampleRate);
  sound.Add(Tone{0, 95, 55, 0.05f, 0.9f, 0.07f});
  sound.Add(Burst{0, 0.6f, 0.002f, 0.04f, 30, 350, 51});
  sound.Add(Burst{0.002f, 0.15f, 0.001f, 0.015f, 200, 1200, 52});
  return std::move(sound).Finish("HitFlesh");
}

std::shared_ptr<const AudioClip> SoundSynth::HitHard() {
  SoundBuilder sound(0.6f, kSampleRate);
  sound.Add(Burst{0, 0.8f, 0.0003f, 0.004f, 2500, 14000, 61});  // impact
  sound.Add(Tone{0.01f, 3200, 1700, 0.25f, 0.5f, 0.18f});       // ping
  sound.Add(Tone{0.01f, 4700, 2500, 0.25f, 0.2f, 0.1f});
  return std::move(sound).Finish("HitHard");
}

std::vector<std::shared_ptr<const AudioClip>> SoundSynth::All() {
  return {Shot(), Bolt(), Reload(), ButtonClick(), HitFlesh(), HitHard()};
}

}  // namespace scenes
