#include "scenes/RangeTarget.h"

#include "platform/base/Log.h"

namespace scenes {

void RangeTarget::OnHit(const platform::RaycastHit& hit, bulletcam::AS_Bullet& bullet) {
  AS_BulletHiter::OnHit(hit, bullet);
  if (!RootObject || !RootObject->CompareTag(kStandingTag)) return;
  platform::Log::Write(RootObject->name() + " down (" + gameObject().tag() + ")");
  RootObject->SetTag("Down");
  platform::Transform& figure = RootObject->transform();
  figure.SetEulerAngles(figure.eulerAngles() + platform::Vector3{-85.0f, 0.0f, 0.0f});
}

}  // namespace scenes
