#pragma once

#include <cstdint>
#include <limits>

#include "bulletcam/AS_Bullet.h"
#include "bulletcam/AS_BulletHiter.h"
#include "platform/base/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"

namespace targets {

/// A receiver that passes a bullet's damage, scaled for its body part, to the
/// figure's damage handler of type `Handler`. Scenes bind the shot money to `onHit`.
template <class Handler>
class DamageHit : public bulletcam::AS_BulletHiter {
 public:
  // Scene-set fields, in declaration order
  /// The body-part mark the handler is given.
  std::int32_t Suffix = 0;
  float DamageMult = 1.0f;
  /// The root object's handler when the scene sets none.
  platform::Ref<Handler> damageManage;
  /// Runs on every hit, after the damage.
  platform::UiEvent<> onHit;

  void OnHit(const platform::RaycastHit& hit, bulletcam::AS_Bullet& bullet) override {
    const float distance = platform::Vector3::Distance(bullet.pointShoot, hit.point);
    if (Handler* handler = damageManage.Get()) {
      const platform::Vector3 velosity =
          bullet.transform().forward() * static_cast<float>(bullet.HitForce);
      handler->ApplyDamage(Damage(bullet.Damage), velosity, distance, Suffix);
    }
    onHit.Invoke();
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
  }

  /// The bullet's damage times `DamageMult`, truncated toward zero and held in range.
  std::int32_t Damage(std::int32_t bulletDamage) const {
    const double scaled = static_cast<double>(DamageMult * static_cast<float>(bulletDamage));
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    if (!(scaled < kMax)) return scaled > 0 ? std::numeric_limits<std::int32_t>::max() : 0;
    if (scaled < kMin) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
  }

 private:
  void Start() override {
    if (!damageManage && RootObject) damageManage = RootObject->GetComponent<Handler>();
  }
};

}  // namespace targets
