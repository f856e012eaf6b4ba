#pragma once

#include "platform/base/Vector3.h"
#include "platform/scene/GameObject.h"
#include "weapon/Gun.h"

namespace scenes {

/// When a marksman, built in or playing through the controls, may aim, pull and aim again:
/// the rules the demo range and the autoplayer share.
class MarksmanRules {
 public:
  /// Game seconds between the scope view's return and the next aim.
  static constexpr float kSecondsBetweenShots = 1.2f;
  /// Game seconds the aim settles before the trigger.
  static constexpr float kSettleSeconds = 0.3f;

  /// Where to aim at a figure: its "Head" child, else its root.
  static platform::Vector3 AimPoint(const platform::GameObject& figure);
  /// A round chambered and no bolt cycling: a pull now fires.
  static bool CanFire(const weapon::Gun& gun);
  /// The last shot's bullet is gone and the bullet camera has handed the scope view back.
  static bool ScopeViewBack(const weapon::Gun& gun);
};

}  // namespace scenes
