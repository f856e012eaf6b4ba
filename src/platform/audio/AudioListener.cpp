#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"
#include "platform/scene/World.h"

namespace platform {

void AudioListener::OnEnable() {
  Service<AudioMixer>().Register(*this);
}

void AudioListener::OnDisable() {
  Service<AudioMixer>().Unregister(*this);
}

}  // namespace platform
