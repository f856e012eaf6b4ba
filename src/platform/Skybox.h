#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Material.h"

namespace platform {

/// The sky material a camera on the same object draws when it clears to the sky.
class Skybox : public Cloneable<Skybox> {
 public:
  /// Null: the camera clears to its background colour.
  std::shared_ptr<Material> material;
};

}  // namespace platform
