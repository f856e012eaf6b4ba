#include "platform/audio/AudioSource.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"
#include "platform/base/Mathf.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// Writes `value` into `field` when the check passes; logs the refusal otherwise.
void SetChecked(const AudioSource& source, const char* setting, float value, bool valid,
                float& field) {
  if (!valid) {
    Log::Write(fmt::format("AudioSource on {}: {} {} refused", source.gameObject().name(), setting,
                           value));
    return;
  }
  field = value;
}

bool IsNonNegative(float value) {
  return std::isfinite(value) && value >= 0;
}

}  // namespace

void AudioSource::SetVolume(float volume) {
  SetChecked(*this, "volume", Mathf::Clamp01(volume), std::isfinite(volume), volume_);
}

void AudioSource::SetPitch(float pitch) {
  SetChecked(*this, "pitch", pitch, IsNonNegative(pitch), pitch_);
}

void AudioSource::SetSpatialBlend(float blend) {
  SetChecked(*this, "spatial blend", Mathf::Clamp01(blend), std::isfinite(blend), spatialBlend_);
}

void AudioSource::SetMinDistance(float distance) {
  SetChecked(*this, "minimum distance", distance, IsNonNegative(distance), minDistance_);
}

void AudioSource::SetMaxDistance(float distance) {
  SetChecked(*this, "maximum distance", distance, IsNonNegative(distance), maxDistance_);
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay()) return;
  Service<AudioMixer>().StartVoice(*this, clip_, false, 1, world().time().realtimeAsDouble());
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !CanPlay()) return;
  const float scale = std::isfinite(volumeScale) ? Mathf::Clamp01(volumeScale) : 0;
  Service<AudioMixer>().StartVoice(*this, std::move(clip), true, scale,
                              world().time().realtimeAsDouble());
}

void AudioSource::Stop() {
  Service<AudioMixer>().StopVoices(*this);
}

void AudioSource::Pause() {
  Service<AudioMixer>().PauseVoices(*this, true);
}

void AudioSource::UnPause() {
  Service<AudioMixer>().PauseVoices(*this, false);
}

bool AudioSource::isPlaying() const {
  return Service<AudioMixer>().IsSounding(*this);
}

float AudioSource::time() const {
  return Service<AudioMixer>().MainVoiceTime(*this);
}

void AudioSource::OnEnable() {
  Service<AudioMixer>().Register(*this);
}

void AudioSource::Start() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  Service<AudioMixer>().Unregister(*this);
}

bool AudioSource::CanPlay() const {
  if (Service<AudioMixer>().IsRegistered(*this)) return true;
  Log::Write(fmt::format("AudioSource on {}: cannot play while disabled", gameObject().name()));
  return false;
}

}  // namespace platform
