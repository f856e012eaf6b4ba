#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace bulletcam {

/// Plays one hit sound, pitched with the time scale so that slow motion
/// sounds slow, but never below half pitch.
class AS_SoundOnHit : public platform::Cloneable<AS_SoundOnHit> {
 public:
  static constexpr float kLowestPitch = 0.5f;

  platform::Ref<platform::AudioSource> audiosource;
  std::vector<std::shared_ptr<const platform::AudioClip>> Sounds;

 private:
  void Start() override;
  void Update() override;
  void FollowTimeScale();
};

}  // namespace bulletcam
