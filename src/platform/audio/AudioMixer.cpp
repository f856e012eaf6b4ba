#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

struct StereoGain {
  float left;
  float right;
};

// Inverse-distance rolloff: full volume inside the minimum distance, no
// further fading beyond the maximum.
float Rolloff(float distance, float minDistance, float maxDistance) {
  const float clamped = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
  return clamped > 0 ? minDistance / clamped : 1;
}

// The source's gain in each ear. Panning is a balance, so that a source
// straight ahead sounds as loud as a flat one.
StereoGain Spatialize(const AudioSource& source, const AudioListener* listener) {
  const float volume = source.mute() ? 0 : source.volume();
  const float blend = listener ? source.spatialBlend() : 0;
  float attenuation = 1;
  float pan = 0;
  if (blend > 0) {
    const Transform& ears = listener->transform();
    const Vector3 offset = source.transform().position() - ears.position();
    attenuation = Rolloff(offset.Magnitude(), source.minDistance(), source.maxDistance());
    pan = Vector3::Dot(offset.Normalized(), ears.right()) * blend;
  }
  const float gain = volume * Mathf::LerpUnclamped(1, attenuation, blend);
  return {gain * std::min(1.0f, 1 - pan), gain * std::min(1.0f, 1 + pan)};
}

}  // namespace

// Frame

void AudioMixer::Mix(double realSeconds, const EngineSide&) {
  const double elapsed = std::isfinite(realSeconds) ? std::max(0.0, realSeconds) : 0;
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](Voice& voice) {
    Sync(voice);
    return !Advance(voice, elapsed);
  });
}

bool AudioMixer::Advance(Voice& voice, double realSeconds) {
  if (std::exchange(voice.fresh, false) || voice.paused) return true;
  voice.position += realSeconds * voice.pitch;
  const double length = voice.clip->length();
  if (voice.position < length) return true;
  if (!voice.loop) return false;
  voice.position = std::fmod(voice.position, length);
  return true;
}

void AudioMixer::Sync(Voice& voice) const {
  const AudioSource& source = *voice.source;
  const StereoGain gain = Spatialize(source, listeners_.empty() ? nullptr : listeners_.front());
  voice.pitch = source.pitch();
  voice.loop = !voice.start.oneShot && source.loop();
  voice.gainLeft = gain.left * voice.volumeScale;
  voice.gainRight = gain.right * voice.volumeScale;
}

// Device

void AudioMixer::Render(float* interleavedStereo, int frames, int sampleRate) {
  if (!interleavedStereo || frames <= 0) return;
  float* const end = interleavedStereo + 2 * static_cast<std::size_t>(frames);
  std::fill(interleavedStereo, end, 0.0f);
  if (sampleRate <= 0) return;
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    RenderVoice(voice, interleavedStereo, frames, sampleRate, masterVolume_);
  }
  for (float* sample = interleavedStereo; sample != end; ++sample) {
    *sample = std::clamp(*sample, -1.0f, 1.0f);
  }
}

void AudioMixer::RenderVoice(Voice& voice, float* out, int frames, int sampleRate, float master) {
  if (voice.paused) return;
  const AudioClip& clip = *voice.clip;
  const double clipFrames = clip.frames();
  const double step = voice.pitch * clip.sampleRate() / static_cast<double>(sampleRate);
  const float left = voice.gainLeft * master;
  const float right = voice.gainRight * master;
  const int lastChannel = clip.channels() - 1;
  float* const end = out + 2 * static_cast<std::size_t>(frames);
  for (float* frame = out; frame != end; frame += 2, voice.cursor += step) {
    if (voice.cursor >= clipFrames) {
      if (!voice.loop) return;
      voice.cursor = std::fmod(voice.cursor, clipFrames);
    }
    const int at = static_cast<int>(voice.cursor);
    // Past the last frame a looping clip blends into its first; another holds its last.
    const int next = at + 1 < clip.frames() ? at + 1 : (voice.loop ? 0 : at);
    const float blend = static_cast<float>(voice.cursor - at);
    const auto sample = [&](int channel) {
      return Mathf::LerpUnclamped(clip.Sample(at, channel), clip.Sample(next, channel), blend);
    };
    frame[0] += sample(0) * left;
    frame[1] += sample(lastChannel) * right;
  }
}

// Volume

float AudioMixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return masterVolume_;
}

void AudioMixer::SetMasterVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Write(fmt::format("AudioMixer: master volume {} refused", volume));
    return;
  }
  std::lock_guard lock(mutex_);
  masterVolume_ = Mathf::Clamp01(volume);
}

// What played

std::vector<VoiceStart> AudioMixer::sounding() const {
  std::lock_guard lock(mutex_);
  std::vector<VoiceStart> starts;
  for (const Voice& voice : voices_) starts.push_back(voice.start);
  return starts;
}

void AudioMixer::Note(const VoiceStart& start) {
  if (record_.size() >= kRecordLimit) record_.pop_front();
  record_.push_back(start);
}

// For sources

void AudioMixer::Register(const AudioSource& source) {
  sources_.push_back(&source);
}

void AudioMixer::Unregister(const AudioSource& source) {
  std::erase(sources_, &source);
  StopVoices(source);
}

bool AudioMixer::IsRegistered(const AudioSource& source) const {
  return std::find(sources_.begin(), sources_.end(), &source) != sources_.end();
}

void AudioMixer::StartVoice(const AudioSource& source, std::shared_ptr<const AudioClip> clip,
                            bool oneShot, float volumeScale, double realTime) {
  Voice voice{.start = {clip->name(), source.gameObject().name(), realTime,
                        source.volume() * volumeScale, source.pitch(), oneShot},
              .source = &source,
              .clip = std::move(clip),
              .volumeScale = volumeScale};
  Sync(voice);
  std::lock_guard lock(mutex_);
  if (!oneShot) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source && !v.start.oneShot; });
  }
  if (!MakeRoomForVoice()) {
    Log::Write(fmt::format("AudioMixer: {} voices sound; {} on {} dropped", voices_.size(),
                           voice.start.clip, voice.start.object));
    return;
  }
  Note(voice.start);
  voices_.push_back(std::move(voice));
}

bool AudioMixer::MakeRoomForVoice() {
  if (voices_.size() < kMaximumVoices) return true;
  const auto oldestOneShot =
      std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.start.oneShot; });
  if (oldestOneShot == voices_.end()) return false;
  voices_.erase(oldestOneShot);
  return true;
}

void AudioMixer::StopVoices(const AudioSource& source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& voice) { return voice.source == &source; });
}

void AudioMixer::PauseVoices(const AudioSource& source, bool paused) {
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    if (voice.source == &source) voice.paused = paused;
  }
}

bool AudioMixer::IsSounding(const AudioSource& source) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == &source && !v.paused; });
}

float AudioMixer::MainVoiceTime(const AudioSource& source) const {
  std::lock_guard lock(mutex_);
  for (const Voice& voice : voices_) {
    if (voice.source == &source && !voice.start.oneShot) return static_cast<float>(voice.position);
  }
  return 0;
}

// For listeners

void AudioMixer::Register(const AudioListener& listener) {
  listeners_.push_back(&listener);
}

void AudioMixer::Unregister(const AudioListener& listener) {
  std::erase(listeners_, &listener);
}

}  // namespace platform
