#pragma once

#include <cstdint>

#include "platform/base/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace armoury {

/// The armoury camera: turns the gun stand slowly (a swipe sets the direction
/// and adds a turn), flies close to one of five gun parts on a part button and
/// back to the overview on the back button.
class CameraLookSc : public platform::Cloneable<CameraLookSc> {
 public:
  static constexpr float kTurnDegreesPerSecond = 10.0f;
  /// The share of the remaining way the close-up glide covers per second.
  static constexpr float kGlideRate = 2.0f;
  static constexpr float kTweenSeconds = 2.0f;
  static constexpr platform::Vector3 kOverviewPoint{0.0f, 0.0f, -2.0f};

  // Scene-set fields: the close-up places and their points to look at
  platform::Ref<platform::Transform> backBut;
  platform::Ref<platform::Transform> mag;
  platform::Ref<platform::Transform> scope;
  platform::Ref<platform::Transform> body;
  platform::Ref<platform::Transform> muzzle;
  platform::Ref<platform::Transform> backbuLook;
  platform::Ref<platform::Transform> magLook;
  platform::Ref<platform::Transform> scopeLook;
  platform::Ref<platform::Transform> bodyLook;
  platform::Ref<platform::Transform> muzzleLook;
  /// Unused; kept as the scene sets them.
  platform::Ref<platform::Transform> allPos;
  platform::Ref<platform::Transform> allLook;
  /// The close-up's goal and look point, moved by the part buttons.
  platform::Ref<platform::Transform> targetPos;
  platform::Ref<platform::Transform> targetLook;
  /// The stand that turns.
  platform::Ref<platform::GameObject> gun;

  // State
  bool rotate = false;               // the overview, with the stand turning
  std::int32_t horizontalValue = 0;  // the look axis, truncated towards zero
  float speed = 0.0f;                // the turning direction, 1 or -1

  // Part buttons
  void ButtFun();
  void bodyFun();
  void MagFun();
  void scopeFun();
  void MuzzleFun();
  /// Back to the overview, turning again at once.
  void Back();

 private:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void CloseUp(const platform::Ref<platform::Transform>& place,
               const platform::Ref<platform::Transform>& look);
  void TurnStand(float degrees);
  void Glide();
  /// The axis reading as a whole number; not a number reads as 0.
  static std::int32_t Truncated(float reading);
};

}  // namespace armoury
