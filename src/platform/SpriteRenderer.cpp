#include "platform/SpriteRenderer.h"

#include "platform/Engine.h"

namespace platform {

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), Vector3::Zero()};
  Bounds local = sprite->bounds();
  if (flipX) local.center.x = -local.center.x;
  if (flipY) local.center.y = -local.center.y;
  return local.Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::OnEnable() {
  engine().drawables().spriteRenderers().Add(*this, slot_.value);
}

void SpriteRenderer::OnDisable() {
  engine().drawables().spriteRenderers().Remove(slot_.value);
}

}  // namespace platform
