#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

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
  if (link_.registered) Service<PhysicsWorld>().Rebuild(*this);
}

void Collider::OnEnable() {
  Service<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
  Service<PhysicsWorld>().Unregister(*this);
}

}  // namespace platform
