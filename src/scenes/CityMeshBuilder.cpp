/*
 * Joins shapes into shared vertex, normal, texture coordinate and index lists, which Make hands to
 * one mesh. Append leaves uv_ short, so each of its callers must bring it up to the vertex count
 * before returning.
 */
#include "scenes/CityMeshBuilder.h"

#include <cmath>

#include "platform/render/MeshFactory.h"

namespace scenes {

using platform::Vector2;
using platform::Vector3;

void CityMeshBuilder::Append(const platform::Mesh& shape, Vector3 at) {
  // Taken before the new vertices go in: the shape's indices count from 0 and must be shifted past
  // what is already there.
  const int base = static_cast<int>(vertices_.size());
  for (Vector3 v : shape.vertices()) vertices_.push_back(v + at);
  normals_.insert(normals_.end(), shape.normals().begin(), shape.normals().end());
  // Vertices that came without a normal get one pointing up, which keeps the lists in step.
  normals_.resize(vertices_.size(), Vector3::Up());
  for (int index : shape.triangles()) triangles_.push_back(base + index);
}

void CityMeshBuilder::AddBox(Vector3 centre, Vector3 size, float tileMetres) {
  const std::shared_ptr<platform::Mesh> box = platform::MeshFactory::Box(size);
  const int first = static_cast<int>(vertices_.size());
  Append(*box, centre);
  // With tiles of 6 m a vertex at x 12 gets u = 2; a size of zero or less falls back to 1 m.
  const float scale = tileMetres > 0 ? 1.0f / tileMetres : 1.0f;
  for (int i = first; i < static_cast<int>(vertices_.size()); ++i) {
    const Vector3 p = vertices_[i];
    const Vector3 n = normals_[i];
    // Walls take their width and height, floors and roofs their ground plan.
    if (std::abs(n.y) > 0.5f) {
      uv_.push_back({p.x * scale, p.z * scale});
    } else if (std::abs(n.x) > 0.5f) {
      uv_.push_back({p.z * scale, p.y * scale});
    } else {
      uv_.push_back({p.x * scale, p.y * scale});
    }
  }
}

void CityMeshBuilder::AddShape(const platform::Mesh& shape, Vector3 at) {
  Append(shape, at);
  uv_.insert(uv_.end(), shape.uv().begin(), shape.uv().end());
  uv_.resize(vertices_.size(), Vector2{});
}

std::shared_ptr<platform::Mesh> CityMeshBuilder::Make(std::string name) const {
  auto mesh = std::make_shared<platform::Mesh>(std::move(name));
  mesh->SetVertices(vertices_);
  mesh->SetNormals(normals_);
  mesh->SetUV(uv_);
  mesh->SetTriangles(triangles_);
  return mesh;
}

}  // namespace scenes
