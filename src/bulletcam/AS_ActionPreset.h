#pragma once

#include "platform/base/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace bulletcam {

class AS_ActionCamera;
class AS_Bullet;
class AS_BulletHiter;
class bulletDetector;

/// A camera preset of the action camera: a bullet tells it of its launch, of
/// the first sight of a target, of closing in and of the impact, and it
/// places the action camera. The base records what was seen and hit.
class AS_ActionPreset : public platform::Cloneable<AS_ActionPreset> {
 public:
  platform::Ref<AS_ActionCamera> ActionCam;
  /// The scene's bullet detector; the base steps act only while it is known.
  platform::Ref<bulletDetector> cam;

  /// Looks the scene's action camera and bullet detector up.
  void Initialize();

  /// The launch, with the bullet's object. The base does nothing.
  virtual void Shoot(platform::GameObject& bullet);
  /// The first sight of a receiver along the bullet's path.
  virtual void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point);
  /// The bullet closing in on a receiver.
  virtual void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point);
  /// The impact on a receiver.
  virtual void TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point);
  /// A hit ended the bullet; without an impact on a target the action ends now.
  virtual void OnBulletDestroy();

 private:
  void Start() override;
  /// The base's first-sight and closing-in step.
  void NoteDetected(const AS_BulletHiter& receiver);
};

}  // namespace bulletcam
