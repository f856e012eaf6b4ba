#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace levels {

/// One look of the gameplay scene: what the shared terrain materials and the
/// sky show in it.
struct Enviroments {
  std::shared_ptr<platform::Texture> water;
  std::shared_ptr<platform::Texture> stone;
  std::shared_ptr<platform::Texture> enviroment;
  std::shared_ptr<platform::Texture> mountine;
  std::shared_ptr<platform::Texture> tree;
  /// The ground material's normal map.
  std::shared_ptr<platform::Texture> mainnormal;
  std::shared_ptr<platform::Material> SkyBox;
};

}  // namespace levels
