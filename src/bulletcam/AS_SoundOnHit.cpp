#include "bulletcam/AS_SoundOnHit.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bulletcam {

void AS_SoundOnHit::Start() {
  audiosource = gameObject().GetComponent<platform::AudioSource>();
  FollowTimeScale();
  // A receiver with no sounds, or an object without a source, stays silent.
  if (!audiosource || Sounds.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(Sounds.size()));
  audiosource->SetClip(Sounds[static_cast<std::size_t>(pick)]);
  audiosource->Play();
}

void AS_SoundOnHit::Update() {
  FollowTimeScale();
}

void AS_SoundOnHit::FollowTimeScale() {
  if (audiosource) audiosource->SetPitch(std::max(world().time().timeScale(), kLowestPitch));
}

}  // namespace bulletcam
