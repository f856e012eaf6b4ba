#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/base/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace bulletcam {

class AS_Bullet;

/// Marks its object's collider as a target: bullets that meet it call OnHit,
/// the presets film its root, the aim mark turns green over it. The game's
/// receivers derive from it.
class AS_BulletHiter : public platform::Cloneable<AS_BulletHiter> {
 public:
  /// How long the sound object of AddAudio lives, in game seconds.
  static constexpr float kSoundLife = 3.0f;
  /// How far the decay mark tilts down from the bullet's path.
  static constexpr float kDecayDip = 0.2f;

  // Scene-set fields, in declaration order
  platform::Ref<platform::GameObject> ParticleHit;  // template
  /// The object the receiver belongs to; its own root when the scene sets none.
  platform::Ref<platform::GameObject> RootObject;
  platform::Ref<platform::GameObject> DecayFX;  // template
  float DecayDuration = 10.0f;
  std::vector<std::shared_ptr<const platform::AudioClip>> Sounds;

  /// A bullet met this receiver: leaves the decay mark.
  virtual void OnHit(const platform::RaycastHit& hit, AS_Bullet& bullet);
  /// Plays one of `Sounds` from a short-lived sound object at the point.
  void AddAudio(platform::Vector3 point);

 private:
  void Awake() override;
};

}  // namespace bulletcam
