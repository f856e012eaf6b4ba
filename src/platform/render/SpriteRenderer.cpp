#include "platform/render/SpriteRenderer.h"

#include "platform/render/Drawables.h"
#include "platform/scene/World.h"

namespace platform {

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), Vector3::Zero()};
  Bounds local = sprite->bounds();
  if (flipX) local.center.x = -local.center.x;
  if (flipY) local.center.y = -local.center.y;
  return local.Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::OnEnable() {
  Service<Drawables>().spriteRenderers().Add(*this, slot_.value);
}

void SpriteRenderer::OnDisable() {
  Service<Drawables>().spriteRenderers().Remove(slot_.value);
}

}  // namespace platform
