#pragma once

#include <memory>
#include <vector>

#include "platform/base/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/NotCopied.h"

namespace platform {

/// What every drawing component shares: its materials and its place in the world.
/// Materials are shared: a change to one shows on every renderer that holds it, as the
/// environment variants rely on. material() gives this renderer a copy of its own instead.
class Renderer : public Component {
 public:
  // Materials
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// The first material, or null.
  std::shared_ptr<Material> sharedMaterial() const;
  /// Replaces the first material, or adds it to an empty list.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own copy of its first material, made on the first call and kept from
  /// then on in place of the shared one; null when it has no material.
  std::shared_ptr<Material> material();

  // Place
  /// The world-space box that holds what it draws.
  virtual Bounds bounds() const = 0;

 protected:
  Renderer() = default;
  Renderer(const Renderer&) = default;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  // A template copy shares the original's materials but makes its own copy when asked.
  NotCopied<std::shared_ptr<Material>> ownMaterial_;
};

}  // namespace platform
