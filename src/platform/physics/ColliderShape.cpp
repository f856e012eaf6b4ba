#include "platform/physics/ColliderShape.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace platform {

namespace {

constexpr int kRoundSegments = 8;  // around a sphere or capsule
constexpr int kRoundRings = 4;     // pole to pole, even so that the equator is a ring

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vector3 AxisVector(int axis) {
  return axis == 0 ? Vector3::Right() : (axis == 2 ? Vector3::Forward() : Vector3::Up());
}

// Local capsule coordinates have the axis along Y; this swaps Y onto the axis.
Vector3 OntoAxis(Vector3 v, int axis) {
  if (axis == 0) return {v.y, v.x, v.z};
  if (axis == 2) return {v.x, v.z, v.y};
  return v;
}

class SoupWriter {
 public:
  explicit SoupWriter(TriangleSoup& soup) : soup_(soup) {}

  // Adds the triangle wound so that its cross product points along `outward`;
  // triangles without area (at a pole) are dropped.
  void AddOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    const Vector3 normal = Vector3::Cross(b - a, c - a);
    if (normal.SqrMagnitude() < 1e-12f) return;
    if (Vector3::Dot(normal, outward) < 0) std::swap(b, c);
    Add(a, b, c);
  }

  void Add(Vector3 a, Vector3 b, Vector3 c) {
    const int first = static_cast<int>(soup_.vertices.size());
    soup_.vertices.insert(soup_.vertices.end(), {a, b, c});
    soup_.indices.insert(soup_.indices.end(), {first, first + 1, first + 2});
  }

 private:
  TriangleSoup& soup_;
};

void AppendBox(const ColliderShape& shape, ShapePose pose, SoupWriter& out) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      // The face's two other axes span it; its corners go round in order.
      const Vector3 normal = AxisVector(axis) * side;
      const Vector3 u = AxisVector((axis + 1) % 3), v = AxisVector((axis + 2) % 3);
      std::array<Vector3, 4> corners;
      const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int i = 0; i < 4; ++i) {
        const Vector3 local = normal + u * signs[i][0] + v * signs[i][1];
        corners[i] = pose.position + pose.rotation * Vector3::Scale(local, shape.halfExtents);
      }
      const Vector3 outward = pose.rotation * normal;
      out.AddOutward(corners[0], corners[1], corners[2], outward);
      out.AddOutward(corners[0], corners[2], corners[3], outward);
    }
  }
}

// A sphere is a capsule without a middle: the two half-spheres meet at the equator.
void AppendRound(const ColliderShape& shape, ShapePose pose, SoupWriter& out) {
  const float halfSegment =
      shape.kind == ColliderShape::Kind::Capsule ? std::max(0.0f, shape.HalfSegment()) : 0.0f;
  const int axis = shape.kind == ColliderShape::Kind::Capsule ? shape.axis : 1;
  // Rings from the top pole to the bottom one; the equator appears once per half.
  std::array<std::array<Vector3, kRoundSegments>, kRoundRings + 2> rings;
  for (int ring = 0; ring < kRoundRings + 2; ++ring) {
    const bool upper = ring <= kRoundRings / 2;
    const int step = upper ? ring : ring - 1;
    const float latitude = Mathf::kPi * 0.5f - Mathf::kPi * step / kRoundRings;
    for (int segment = 0; segment < kRoundSegments; ++segment) {
      const float longitude = 2.0f * Mathf::kPi * segment / kRoundSegments;
      const Vector3 local{std::cos(latitude) * std::cos(longitude),
                          std::sin(latitude) + (upper ? halfSegment : -halfSegment) / shape.radius,
                          std::cos(latitude) * std::sin(longitude)};
      rings[ring][segment] = pose.position + pose.rotation * OntoAxis(local * shape.radius, axis);
    }
  }
  const Vector3 axisWorld = pose.rotation * AxisVector(axis);
  for (int ring = 0; ring + 1 < kRoundRings + 2; ++ring) {
    for (int segment = 0; segment < kRoundSegments; ++segment) {
      const int next = (segment + 1) % kRoundSegments;
      const Vector3 a = rings[ring][segment], b = rings[ring][next];
      const Vector3 c = rings[ring + 1][next], d = rings[ring + 1][segment];
      // Outward is away from the nearest point of the capsule's inner segment.
      const Vector3 middle = (a + b + c + d) * 0.25f;
      const float along =
          Mathf::Clamp(Vector3::Dot(middle - pose.position, axisWorld), -halfSegment, halfSegment);
      const Vector3 outward = middle - (pose.position + axisWorld * along);
      out.AddOutward(a, b, c, outward);
      out.AddOutward(a, c, d, outward);
    }
  }
}

void AppendMesh(const ColliderShape& shape, ShapePose pose, SoupWriter& out) {
  if (!shape.mesh) return;
  const std::vector<Vector3>& vertices = shape.mesh->vertices;
  const std::vector<int>& indices = shape.mesh->indices;
  const auto world = [&](int index) {
    return pose.position + pose.rotation * Vector3::Scale(vertices[index], shape.meshScale);
  };
  const auto valid = [&](int index) {
    return index >= 0 && static_cast<std::size_t>(index) < vertices.size();
  };
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (!valid(indices[i]) || !valid(indices[i + 1]) || !valid(indices[i + 2])) continue;
    out.Add(world(indices[i]), world(indices[i + 1]), world(indices[i + 2]));
  }
}

}  // namespace

Bounds WorldBounds(const ColliderShape& shape, ShapePose pose) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const Vector3 extents = Abs(pose.rotation * Vector3{shape.halfExtents.x, 0, 0}) +
                              Abs(pose.rotation * Vector3{0, shape.halfExtents.y, 0}) +
                              Abs(pose.rotation * Vector3{0, 0, shape.halfExtents.z});
      return {pose.position, extents};
    }
    case ColliderShape::Kind::Sphere:
      return {pose.position, Vector3::One() * shape.radius};
    case ColliderShape::Kind::Capsule: {
      const Vector3 half = Abs(pose.rotation * AxisVector(shape.axis) * shape.HalfSegment());
      return {pose.position, half + Vector3::One() * shape.radius};
    }
    case ColliderShape::Kind::Mesh:
      break;
  }
  if (!shape.mesh || shape.mesh->vertices.empty()) return {pose.position, Vector3::Zero()};
  Vector3 low =
      pose.position + pose.rotation * Vector3::Scale(shape.mesh->vertices[0], shape.meshScale);
  Vector3 high = low;
  for (Vector3 vertex : shape.mesh->vertices) {
    const Vector3 world = pose.position + pose.rotation * Vector3::Scale(vertex, shape.meshScale);
    low = Vector3::Min(low, world);
    high = Vector3::Max(high, world);
  }
  return Bounds::FromMinMax(low, high);
}

void AppendTriangles(const ColliderShape& shape, ShapePose pose, TriangleSoup& soup) {
  SoupWriter out(soup);
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      AppendBox(shape, pose, out);
      break;
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule:
      if (shape.radius > 0) AppendRound(shape, pose, out);
      break;
    case ColliderShape::Kind::Mesh:
      AppendMesh(shape, pose, out);
      break;
  }
}

}  // namespace platform
