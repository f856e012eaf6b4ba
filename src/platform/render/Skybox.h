#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace platform {

/// The sky material a camera on the same object draws when it clears to the sky.
class Skybox : public Cloneable<Skybox> {
 public:
  /// Null: the camera clears to its background colour.
  std::shared_ptr<Material> material;
};

}  // namespace platform
