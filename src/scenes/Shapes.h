#pragma once

#include <memory>

#include "platform/base/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

namespace scenes {

/// The few ways the scenes draw their procedural shapes.
class Shapes {
 public:
  /// An untextured material of one colour.
  static std::shared_ptr<platform::Material> Plain(platform::Color color);
  /// Draws the mesh on the object in the material.
  static void Draw(platform::GameObject& object, std::shared_ptr<platform::Mesh> mesh,
                   std::shared_ptr<platform::Material> material);
  /// The day sky every outdoor camera shows.
  static std::shared_ptr<platform::Material> DaySky();
};

}  // namespace scenes
