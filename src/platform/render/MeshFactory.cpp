#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Gathers vertices and triangles, then hands them to a mesh in one go.
class MeshBuilder {
 public:
  void AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uv_.push_back(uv);
  }
  // Corners given clockwise as seen from the front.
  void AddTriangle(int a, int b, int c) { triangles_.insert(triangles_.end(), {a, b, c}); }
  void AddQuad(int bottomLeft, int topLeft, int topRight, int bottomRight) {
    AddTriangle(bottomLeft, topLeft, topRight);
    AddTriangle(bottomLeft, topRight, bottomRight);
  }
  int vertexCount() const { return static_cast<int>(positions_.size()); }
  std::shared_ptr<Mesh> Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(positions_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetUV(std::move(uv_));
    mesh->SetTriangles(std::move(triangles_));
    return mesh;
  }

 private:
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
};

// A flat rectangle of cells seen from its front, `right` and `up` being unit axes as the
// viewer sees them: Cross(right, up) points away from the viewer, into the face.
void AddGrid(MeshBuilder& builder, Vector3 center, Vector3 right, Vector3 up, Vector2 size,
             int cells) {
  Vector3 normal = -Vector3::Cross(right, up);
  int first = builder.vertexCount();
  int columns = cells + 1;
  for (int row = 0; row <= cells; ++row) {
    for (int column = 0; column <= cells; ++column) {
      float u = float(column) / cells;
      float v = float(row) / cells;
      Vector3 offset = right * ((u - 0.5f) * size.x) + up * ((v - 0.5f) * size.y);
      builder.AddVertex(center + offset, normal, {u, v});
    }
  }
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      int bottomLeft = first + row * columns + column;
      int topLeft = bottomLeft + columns;
      builder.AddQuad(bottomLeft, topLeft, topLeft + 1, bottomLeft + 1);
    }
  }
}

// One ring of a surface of revolution about the Y axis.
struct ProfilePoint {
  float radius;  // distance from the axis
  float y;
  float normalOut;  // the normal's part away from the axis
  float normalUp;
  float v;
};

// Turns a profile, listed from top to bottom along the outside, about the Y axis. The angle
// runs from +Z towards +X, clockwise seen from above. Triangles that would collapse onto
// the axis are left out.
void AddLathe(MeshBuilder& builder, const std::vector<ProfilePoint>& profile, int segments) {
  int first = builder.vertexCount();
  int columns = segments + 1;  // the seam column is doubled so the texture can wrap
  for (const ProfilePoint& point : profile) {
    for (int column = 0; column <= segments; ++column) {
      // The seam reuses angle 0 exactly so that its positions match.
      float angle = column == segments ? 0.0f : 2.0f * Mathf::kPi * column / segments;
      float sine = std::sin(angle);
      float cosine = std::cos(angle);
      Vector3 position(point.radius * sine, point.y, point.radius * cosine);
      Vector3 normal(point.normalOut * sine, point.normalUp, point.normalOut * cosine);
      // u runs left to right as seen from outside.
      builder.AddVertex(position, normal.Normalized(), {1.0f - float(column) / segments, point.v});
    }
  }
  for (std::size_t row = 0; row + 1 < profile.size(); ++row) {
    for (int column = 0; column < segments; ++column) {
      // Seen from outside, a larger angle lies to the left.
      int topRight = first + static_cast<int>(row) * columns + column;
      int topLeft = topRight + 1;
      int bottomRight = topRight + columns;
      int bottomLeft = bottomRight + 1;
      if (profile[row].radius > 0.0f) builder.AddTriangle(bottomLeft, topLeft, topRight);
      if (profile[row + 1].radius > 0.0f) builder.AddTriangle(bottomLeft, topRight, bottomRight);
    }
  }
}

int ClampSegments(int segments) {
  return std::clamp(segments, MeshFactory::kMinSegments, MeshFactory::kMaxSegments);
}

// Rings of a half sphere from its pole (top or bottom) to its equator, centred at `centerY`.
void AddHemisphere(std::vector<ProfilePoint>& profile, float radius, float centerY, int rings,
                   bool upper, float totalHeight) {
  for (int ring = 0; ring <= rings; ++ring) {
    // Upper: from the top pole down to the equator; lower: from the equator down.
    float fraction = float(ring) / rings;
    float polar = 0.5f * Mathf::kPi * (upper ? fraction : 1.0f + fraction);
    float out = std::sin(polar);
    float up = std::cos(polar);
    float y = centerY + radius * up;
    profile.push_back({radius * out, y, out, up, 0.5f + y / totalHeight});
  }
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(Vector3 size) {
  Vector3 half = Vector3(std::abs(size.x), std::abs(size.y), std::abs(size.z)) * 0.5f;
  struct Face {
    Vector3 normal;
    Vector3 up;
  };
  const Face faces[] = {{Vector3::Forward(), Vector3::Up()}, {Vector3::Back(), Vector3::Up()},
                        {Vector3::Right(), Vector3::Up()},   {Vector3::Left(), Vector3::Up()},
                        {Vector3::Up(), Vector3::Forward()}, {Vector3::Down(), Vector3::Back()}};
  MeshBuilder builder;
  for (const Face& face : faces) {
    // The viewer looks along -normal; their right completes the left-handed frame.
    Vector3 right = Vector3::Cross(face.up, -face.normal);
    Vector3 extent = half * 2.0f;
    Vector2 size(std::abs(Vector3::Dot(right, extent)), std::abs(Vector3::Dot(face.up, extent)));
    AddGrid(builder, Vector3::Scale(face.normal, half), right, face.up, size, 1);
  }
  return builder.Build("Box");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments) {
  radius = std::abs(radius);
  segments = ClampSegments(segments);
  int rings = std::max(1, segments / 4);
  std::vector<ProfilePoint> profile;
  AddHemisphere(profile, radius, 0.0f, rings, true, 2.0f * radius);
  profile.pop_back();  // the lower half starts on the same equator
  AddHemisphere(profile, radius, 0.0f, rings, false, 2.0f * radius);
  MeshBuilder builder;
  AddLathe(builder, profile, segments);
  return builder.Build("Sphere");
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments) {
  radius = std::abs(radius);
  segments = ClampSegments(segments);
  float total = std::max(std::abs(height), 2.0f * radius);
  float halfShaft = 0.5f * total - radius;
  int rings = std::max(1, segments / 4);
  std::vector<ProfilePoint> profile;
  // The band between the two equators is the straight shaft; without one they coincide.
  AddHemisphere(profile, radius, halfShaft, rings, true, total);
  if (halfShaft <= 0.0f) profile.pop_back();
  AddHemisphere(profile, radius, -halfShaft, rings, false, total);
  MeshBuilder builder;
  AddLathe(builder, profile, segments);
  return builder.Build("Capsule");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
  radius = std::abs(radius);
  segments = ClampSegments(segments);
  float top = 0.5f * std::abs(height);
  MeshBuilder builder;
  // Caps and side meet at a hard edge, so each has its own vertices.
  AddLathe(builder, {{0.0f, top, 0.0f, 1.0f, 0.0f}, {radius, top, 0.0f, 1.0f, 1.0f}}, segments);
  AddLathe(builder, {{radius, top, 1.0f, 0.0f, 1.0f}, {radius, -top, 1.0f, 0.0f, 0.0f}}, segments);
  AddLathe(builder, {{radius, -top, 0.0f, -1.0f, 1.0f}, {0.0f, -top, 0.0f, -1.0f, 0.0f}}, segments);
  return builder.Build("Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int subdivisions) {
  MeshBuilder builder;
  AddGrid(builder, Vector3::Zero(), Vector3::Right(), Vector3::Forward(),
          {std::abs(width), std::abs(depth)}, std::clamp(subdivisions, 1, kMaxSegments));
  return builder.Build("Plane");
}

std::shared_ptr<Mesh> MeshFactory::Quad(float width, float height) {
  MeshBuilder builder;
  AddGrid(builder, Vector3::Zero(), Vector3::Right(), Vector3::Up(),
          {std::abs(width), std::abs(height)}, 1);
  return builder.Build("Quad");
}

}  // namespace platform
