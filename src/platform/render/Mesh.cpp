#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace platform {

namespace {

// One past the highest index the triangles use.
int IndexSpan(const std::vector<int>& triangles) {
  return triangles.empty() ? 0 : *std::max_element(triangles.begin(), triangles.end()) + 1;
}

}  // namespace

bool Mesh::Refuse(const std::string& reason) const {
  Log::Write("Mesh '" + name_ + "': " + reason);
  return false;
}

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
  auto count = vertices.size();
  if (static_cast<std::size_t>(IndexSpan(triangles_)) > count) {
    return Refuse(std::to_string(count) + " vertices refused: the triangles use more");
  }
  if ((!normals_.empty() && normals_.size() != count) || (!uv_.empty() && uv_.size() != count)) {
    return Refuse(std::to_string(count) + " vertices refused: normals or uv have another count");
  }
  vertices_ = std::move(vertices);
  RecalculateBounds();
  return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!normals.empty() && normals.size() != vertices_.size()) {
    return Refuse(std::to_string(normals.size()) + " normals refused for " +
                  std::to_string(vertices_.size()) + " vertices");
  }
  normals_ = std::move(normals);
  ++version_;
  return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
  if (!uv.empty() && uv.size() != vertices_.size()) {
    return Refuse(std::to_string(uv.size()) + " uv refused for " +
                  std::to_string(vertices_.size()) + " vertices");
  }
  uv_ = std::move(uv);
  ++version_;
  return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    return Refuse(std::to_string(triangles.size()) + " indices refused: not whole triangles");
  }
  for (int index : triangles) {
    if (index < 0 || index >= vertexCount()) {
      return Refuse("triangles refused: index " + std::to_string(index) + " is out of range for " +
                    std::to_string(vertexCount()) + " vertices");
    }
  }
  triangles_ = std::move(triangles);
  ++version_;
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  RecalculateBounds();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    Vector3 low = vertices_.front();
    Vector3 high = low;
    for (Vector3 vertex : vertices_) {
      low = Vector3::Min(low, vertex);
      high = Vector3::Max(high, vertex);
    }
    bounds_ = Bounds::FromMinMax(low, high);
  }
  ++version_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int a = triangles_[i];
    int b = triangles_[i + 1];
    int c = triangles_[i + 2];
    // The cross product's length is twice the area: larger triangles weigh more.
    Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (Vector3& normal : sums) normal = normal.Normalized();
  normals_ = std::move(sums);
  ++version_;
}

}  // namespace platform
