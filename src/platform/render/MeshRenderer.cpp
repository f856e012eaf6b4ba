#include "platform/render/MeshRenderer.h"

#include "platform/render/Drawables.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/World.h"

namespace platform {

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) return {transform().position(), Vector3::Zero()};
  return filter->sharedMesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
  Service<Drawables>().meshRenderers().Add(*this, slot_.value);
}

void MeshRenderer::OnDisable() {
  Service<Drawables>().meshRenderers().Remove(slot_.value);
}

}  // namespace platform
