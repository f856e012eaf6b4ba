#pragma once

#include "platform/render/Drawables.h"
#include "platform/render/Renderer.h"
#include "platform/scene/NotCopied.h"

namespace platform {

/// Draws the mesh of its object's MeshFilter, one material per submesh (the first for all
/// while meshes have one).
class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
 public:
  /// The mesh's bounds in the world; an empty box at the object without a mesh.
  Bounds bounds() const override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  NotCopied<DrawSlot> slot_;
};

}  // namespace platform
