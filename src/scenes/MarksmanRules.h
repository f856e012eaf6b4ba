#pragma once

#include <string_view>

#include "platform/base/Vector3.h"
#include "platform/scene/GameObject.h"
#include "weapon/Gun.h"

namespace scenes {

/// When a marksman playing through the controls may aim, pull and aim again, and where a
/// shot must go to meet a figure.
class MarksmanRules {
 public:
  /// Game seconds between the scope view's return and the next aim.
  static constexpr float kSecondsBetweenShots = 1.2f;
  /// Game seconds the aim settles before the trigger.
  static constexpr float kSettleSeconds = 0.3f;

  /// Where a shot must go to meet a point moving at a steady velocity.
  struct Lead {
    platform::Vector3 meet;  // where the point will be when the bullet arrives
    platform::Vector3 aim;   // where to aim: the meeting point raised by the bullet's drop
    float seconds = 0;       // from the pull to the meeting
  };

  /// A bullet leaving `eye` `delay` seconds after the pull at `muzzleSpeed`, falling by
  /// `gravity`, against a point at `now` moving at `velocity`.
  static Lead LeadPoint(platform::Vector3 eye, platform::Vector3 now, platform::Vector3 velocity,
                        float muzzleSpeed, float delay, platform::Vector3 gravity);
  /// Where to aim at a figure: its child of that name ("Head" or "Body"), else its root.
  static platform::Vector3 AimPoint(const platform::GameObject& figure,
                                    std::string_view part = "Head");
  /// A round chambered and no bolt cycling: a pull now fires.
  static bool CanFire(const weapon::Gun& gun);
  /// The last shot's bullet is gone and the bullet camera has handed the scope view back.
  static bool ScopeViewBack(const weapon::Gun& gun);
};

}  // namespace scenes
