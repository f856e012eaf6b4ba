#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace scenes {

/// Shoots the nearest target, follows the shot in slow motion, and quits the
/// app once the range is clear.
class DemoMarksman : public platform::Cloneable<DemoMarksman> {
 public:
  platform::Ref<platform::GameObject> bulletTemplate;
  float secondsBetweenShots = 1.2f;
  float slowMotionScale = 0.2f;

  const platform::ComponentOperations& Operations() const override;
  void Start() override;
  void OnGUI() override;
  void Fire();
  /// Called by the bullet when it lands.
  void ShotLanded();

 private:
  static std::shared_ptr<const platform::AudioClip> Shot();
  platform::GameObject* NearestTarget() const;
  void SetTimeScale(float scale);

  int shots_ = 0;
};

}  // namespace scenes
