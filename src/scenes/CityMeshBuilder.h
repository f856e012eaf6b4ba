#pragma once

#include <memory>

#include "platform/base/Vector3.h"
#include "platform/render/Mesh.h"

namespace scenes {

/// Gathers many shapes into one mesh, so that a district draws with a few draw calls.
/// Boxes get texture coordinates from their world position, so that a texture repeats
/// every `tileMetres` and lines up across neighbouring boxes.
class CityMeshBuilder {
 public:
  void AddBox(platform::Vector3 centre, platform::Vector3 size, float tileMetres);
  /// Any shape, moved to `at`, with its own texture coordinates.
  void AddShape(const platform::Mesh& shape, platform::Vector3 at);
  bool empty() const { return vertices_.empty(); }
  std::shared_ptr<platform::Mesh> Make(std::string name) const;

 private:
  void Append(const platform::Mesh& shape, platform::Vector3 at);

  std::vector<platform::Vector3> vertices_;
  std::vector<platform::Vector3> normals_;
  std::vector<platform::Vector2> uv_;
  std::vector<int> triangles_;
};

}  // namespace scenes
