#include "platform/MeshRenderer.h"

#include "platform/Engine.h"
#include "platform/MeshFilter.h"

namespace platform {

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) return {transform().position(), Vector3::Zero()};
  return filter->sharedMesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
  engine().drawables().meshRenderers().Add(*this, slot_.value);
}

void MeshRenderer::OnDisable() {
  engine().drawables().meshRenderers().Remove(slot_.value);
}

}  // namespace platform
