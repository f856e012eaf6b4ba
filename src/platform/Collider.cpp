/*
 * Enters a collider into the physics world when enabled and takes it out when disabled; a changed
 * trigger flag rebuilds it only while registered. Its pose scales the local center before rotating
 * it.
 */
#include "platform/Collider.h"

#include "platform/Engine.h"

namespace platform {

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

ShapePose Collider::pose() const {
  const Transform& t = transform();
  const Quaternion rotation = t.rotation();
  return {t.position() + rotation * Vector3::Scale(localCenter(), t.lossyScale()), rotation};
}

void Collider::ShapeChanged() {
  if (link_.registered) engine().physics().Rebuild(*this);
}

void Collider::OnEnable() {
  engine().physics().Register(*this);
}

void Collider::OnDisable() {
  engine().physics().Unregister(*this);
}

}  // namespace platform
