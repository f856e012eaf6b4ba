#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

namespace {

using platform::Bounds;
using platform::Mesh;
using platform::MeshFactory;
using platform::Vector3;
using testing_support::TestEngine;

Vector3 FaceNormal(const Mesh& mesh, int triangle) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  Vector3 a = v[t[3 * triangle]];
  return Vector3::Cross(v[t[3 * triangle + 1]] - a, v[t[3 * triangle + 2]] - a);
}

// Counts each edge by welded end positions; a closed surface with consistent winding uses
// every directed edge exactly once and its reverse exactly once.
bool IsClosedAndConsistent(const Mesh& mesh) {
  using Key = std::tuple<long, long, long>;
  auto weld = [](Vector3 p) {
    return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<std::pair<Key, Key>, int> edges;
  const auto& t = mesh.triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    for (int corner = 0; corner < 3; ++corner) {
      Key from = weld(mesh.vertices()[t[i + corner]]);
      Key to = weld(mesh.vertices()[t[i + (corner + 1) % 3]]);
      ++edges[{from, to}];
    }
  }
  for (const auto& [edge, count] : edges) {
    auto reverse = edges.find({edge.second, edge.first});
    if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
  }
  return true;
}

struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 size;
  bool closed;
  // For flat shapes, the one normal; zero: outward from the centre.
  Vector3 flatNormal;
};

class ProceduralMeshTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ProceduralMeshTest, IsWellFormedWithOutwardFrontFaces) {
  const ShapeCase& shape = GetParam();
  std::shared_ptr<Mesh> mesh = shape.make();
  ASSERT_GT(mesh->triangleCount(), 0);
  ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
  ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
  for (int index : mesh->triangles()) ASSERT_TRUE(index >= 0 && index < mesh->vertexCount());

  EXPECT_TRUE(ApproxEqual(mesh->bounds().center, Vector3::Zero(), 1e-5f));
  EXPECT_TRUE(ApproxEqual(mesh->bounds().size(), shape.size, 1e-4f)) << mesh->bounds().size();
  EXPECT_EQ(IsClosedAndConsistent(*mesh), shape.closed);

  for (Vector3 normal : mesh->normals()) ASSERT_NEAR(normal.Magnitude(), 1.0f, 1e-4f);
  for (int triangle = 0; triangle < mesh->triangleCount(); ++triangle) {
    Vector3 face = FaceNormal(*mesh, triangle);
    ASSERT_GT(face.Magnitude(), 0.0f) << "triangle " << triangle << " is degenerate";
    const auto& t = mesh->triangles();
    Vector3 corners = mesh->vertices()[t[3 * triangle]] + mesh->vertices()[t[3 * triangle + 1]] +
                      mesh->vertices()[t[3 * triangle + 2]];
    Vector3 outward = shape.flatNormal == Vector3::Zero() ? corners : shape.flatNormal;
    ASSERT_GT(Vector3::Dot(face, outward), 0.0f) << "triangle " << triangle << " faces inwards";
    Vector3 smooth = mesh->normals()[t[3 * triangle]] + mesh->normals()[t[3 * triangle + 1]] +
                     mesh->normals()[t[3 * triangle + 2]];
    ASSERT_GT(Vector3::Dot(face, smooth), 0.0f)
        << "triangle " << triangle << " against its normals";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMeshTest,
    testing::Values(
        ShapeCase{"Box",
                  [] {
                    return MeshFactory::Box({2, 3, 4});
                  },
                  {2, 3, 4},
                  true,
                  {}},
        ShapeCase{"Sphere", [] { return MeshFactory::Sphere(1.5f, 16); }, {3, 3, 3}, true, {}},
        ShapeCase{"Capsule", [] { return MeshFactory::Capsule(0.5f, 3); }, {1, 3, 1}, true, {}},
        ShapeCase{
            "ShortCapsule", [] { return MeshFactory::Capsule(1, 0.5f); }, {2, 2, 2}, true, {}},
        ShapeCase{"Cylinder", [] { return MeshFactory::Cylinder(1, 2, 12); }, {2, 2, 2}, true, {}},
        ShapeCase{
            "Plane", [] { return MeshFactory::Plane(10, 6, 4); }, {10, 0, 6}, false, Vector3::Up()},
        ShapeCase{
            "Quad", [] { return MeshFactory::Quad(2, 1); }, {2, 1, 0}, false, Vector3::Back()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFactoryTest, ABoxHasFourCornersAndTwoTrianglesPerFace) {
  std::shared_ptr<Mesh> box = MeshFactory::Box({1, 1, 1});
  EXPECT_EQ(box->vertexCount(), 24);
  EXPECT_EQ(box->triangleCount(), 12);
  EXPECT_EQ(MeshFactory::Plane(1, 1, 3)->triangleCount(), 18);
}

class MeshValidationTest : public testing::Test {
 protected:
  MeshValidationTest() {
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
  }

  Mesh mesh{"Panel"};
  platform::LogCapture log;
};

TEST_F(MeshValidationTest, TrianglesOutOfRangeAreRefused) {
  std::vector<std::vector<int>> bad = {{0, 1, 4}, {0, -1, 2}, {0, 1}};
  for (const std::vector<int>& triangles : bad) {
    EXPECT_FALSE(mesh.SetTriangles(triangles));
  }
  EXPECT_EQ(log.Count("Mesh 'Panel'"), 3);
  EXPECT_TRUE(log.Contains("index 4 is out of range for 4 vertices"));
  EXPECT_THAT(mesh.triangles(), testing::ElementsAre(0, 1, 2, 2, 1, 3)) << "left as it was";
}

TEST_F(MeshValidationTest, ChannelsMustMatchTheVertices) {
  EXPECT_FALSE(mesh.SetVertices({{0, 0, 0}, {1, 1, 1}})) << "the triangles use index 3";
  EXPECT_FALSE(mesh.SetNormals({Vector3::Back()}));
  EXPECT_FALSE(mesh.SetUV({{0, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(mesh.vertexCount(), 4);
  EXPECT_TRUE(mesh.normals().empty());

  mesh.Clear();
  EXPECT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 1, 1}}));
  EXPECT_EQ(mesh.bounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}));
}

TEST_F(MeshValidationTest, RecalculatedNormalsPointOutOfTheFront) {
  // Clockwise seen from -Z: the front faces a camera looking along +Z.
  mesh.RecalculateNormals();
  for (Vector3 normal : mesh.normals()) EXPECT_TRUE(ApproxEqual(normal, Vector3::Back(), 1e-6f));
  std::uint64_t before = mesh.version();
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 5}});
  EXPECT_GT(mesh.version(), before) << "the drawer must see the change";
  EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 5));
}

TEST(MeshRendererTest, BoundsFollowTheObjectInTheWorld) {
  TestEngine test;
  platform::GameObject& crate = test->CreateObject("Crate");
  auto& renderer = crate.AddComponent<platform::MeshRenderer>();
  crate.transform().SetPosition({10, 0, 0});
  EXPECT_EQ(renderer.bounds(), (Bounds{{10, 0, 0}, Vector3::Zero()})) << "no mesh yet";

  crate.AddComponent<platform::MeshFilter>().sharedMesh = MeshFactory::Box({2, 2, 2});
  crate.transform().SetLocalScale({1, 3, 1});
  crate.transform().SetRotation(platform::Quaternion::Euler(0, 45, 0));
  Bounds world = renderer.bounds();
  EXPECT_TRUE(ApproxEqual(world.center, {10, 0, 0}, 1e-5f));
  EXPECT_TRUE(ApproxEqual(world.extents, {std::sqrt(2.0f), 3, std::sqrt(2.0f)}, 1e-5f));
}

}  // namespace
