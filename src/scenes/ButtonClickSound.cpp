#include "scenes/ButtonClickSound.h"

#include "platform/audio/AudioSource.h"
#include "scenes/SoundSynth.h"

namespace scenes {

platform::GameObject& BuildButtonClickSound(platform::Scene& scene) {
  platform::GameObject& holder = scene.CreateObject("ButtonClickSound");
  auto& source = holder.AddComponent<platform::AudioSource>();
  source.SetClip(SoundSynth::ButtonClick());
  source.SetPlayOnAwake(false);
  return holder;
}

}  // namespace scenes
