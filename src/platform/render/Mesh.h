#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Bounds.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace platform {

/// Triangles over shared vertices, with optional normals and texture coordinates.
///
/// Winding: a triangle's front face is the side from which its vertices run clockwise, so
/// Cross(b - a, c - a) points out of the front (in these left-handed axes). The drawer culls
/// the other side.
///
/// A mesh is always consistent: a change that would leave an index out of range, or
/// normals or texture coordinates of another count than the vertices, is refused with a
/// log line and leaves the mesh as it was. To rebuild with another vertex count, Clear first.
class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Geometry
  const std::vector<Vector3>& vertices() const { return vertices_; }
  /// Also recalculates the bounds.
  bool SetVertices(std::vector<Vector3> vertices);
  /// One per vertex, or none.
  const std::vector<Vector3>& normals() const { return normals_; }
  bool SetNormals(std::vector<Vector3> normals);
  /// One per vertex, or none.
  const std::vector<Vector2>& uv() const { return uv_; }
  bool SetUV(std::vector<Vector2> uv);
  /// Three vertex indices per triangle.
  const std::vector<int>& triangles() const { return triangles_; }
  bool SetTriangles(std::vector<int> triangles);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  /// Drops everything.
  void Clear();

  // Derived data
  /// In the mesh's own space; empty at the origin for a mesh without vertices.
  Bounds bounds() const { return bounds_; }
  void RecalculateBounds();
  /// Smooth normals: each vertex gets the area-weighted mean of its triangles' front
  /// directions. Vertices in no triangle get a zero normal.
  void RecalculateNormals();
  /// Grows with every change, so the drawer knows when to upload again.
  std::uint64_t version() const { return version_; }

 private:
  bool Refuse(const std::string& reason) const;

  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

}  // namespace platform
