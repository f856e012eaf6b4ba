#pragma once

#include "platform/base/Bounds.h"
#include "platform/base/Quaternion.h"
#include "platform/base/TriangleSoup.h"
#include "platform/base/Vector3.h"

namespace platform {

/// A collider's shape in world units: the sizes already carry its object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };

  Kind kind = Kind::Box;
  Vector3 halfExtents;                 // box
  float radius = 0;                    // sphere, capsule
  float height = 0;                    // capsule, end to end, never below twice the radius
  int axis = 1;                        // capsule: 0 X, 1 Y, 2 Z
  const TriangleSoup* mesh = nullptr;  // mesh, in its object's local units
  Vector3 meshScale = Vector3::One();

  /// The distance from the capsule's middle to the centre of either end sphere.
  float HalfSegment() const { return height * 0.5f - radius; }
};

/// Where a shape sits in the world; the shape carries the scale.
struct ShapePose {
  Vector3 position;
  Quaternion rotation;
};

/// The world-space box around the shape.
Bounds WorldBounds(const ColliderShape& shape, ShapePose pose);
/// The shape as world-space triangles whose Cross(b - a, c - a) points out of it; spheres and
/// capsules come as coarse meshes. Mesh triangles with an index out of range are skipped.
void AppendTriangles(const ColliderShape& shape, ShapePose pose, TriangleSoup& soup);

}  // namespace platform
