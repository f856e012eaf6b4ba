#pragma once

#include <memory>

#include "platform/base/Vector3.h"
#include "platform/render/Mesh.h"

namespace platform {

/// Procedural meshes centred on the origin, with outward normals, texture coordinates and
/// the clockwise front faces of Mesh. Round shapes stand on the Y axis and are smooth;
/// boxes have flat faces. Negative sizes count as their magnitude; segment counts are
/// clamped to [kMinSegments, kMaxSegments].
class MeshFactory {
 public:
  static constexpr int kMinSegments = 3;
  static constexpr int kMaxSegments = 256;
  static constexpr int kDefaultSegments = 24;

  /// 24 vertices and 12 triangles, each face mapped to the whole texture.
  static std::shared_ptr<Mesh> Box(Vector3 size);
  /// `segments` around the equator and half as many from pole to pole.
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = kDefaultSegments);
  /// `height` from end to end, the hemispherical ends included; never shorter than a sphere.
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = kDefaultSegments);
  /// With flat caps.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height,
                                        int segments = kDefaultSegments);
  /// On the XZ plane facing up, `subdivisions` cells along each side (1 to kMaxSegments).
  static std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 1);
  /// On the XY plane facing -Z, towards a camera that looks along +Z.
  static std::shared_ptr<Mesh> Quad(float width, float height);
};

}  // namespace platform
