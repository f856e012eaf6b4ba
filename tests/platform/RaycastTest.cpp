#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using physics_test::ExpectNear;
using platform::Collider;
using platform::LayerMask;
using platform::RaycastHit;
using platform::Vector3;

class RaycastTest : public physics_test::PhysicsScene {};

TEST_F(RaycastTest, NearestHitAndEveryHitAlongTheRay) {
  platform::BoxCollider& near = Box("Near", {0, 0, 5});
  Box("Middle", {0, 0, 10});
  Box("Far", {0, 0, 15});

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 2}, hit));  // direction need not be unit
  EXPECT_EQ(hit.collider, &near);
  EXPECT_EQ(hit.transform, &near.transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ExpectNear(hit.point, {0, 0, 4.5f});
  ExpectNear(hit.normal, {0, 0, -1});
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));

  std::vector<float> distances;
  for (const RaycastHit& each : physics().RaycastAll({0, 0, 0}, {0, 0, 1})) {
    distances.push_back(each.distance);
  }
  std::sort(distances.begin(), distances.end());
  ASSERT_EQ(distances.size(), 3u);
  EXPECT_NEAR(distances[0], 4.5f, 1e-3f);
  EXPECT_NEAR(distances[1], 9.5f, 1e-3f);
  EXPECT_NEAR(distances[2], 14.5f, 1e-3f);
  EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 12.0f).size(), 2u);
}

// What a bullet's sweep reads: on the mask of every layer but 2, 4, 26, 27 and
// 29, no triggers, nearest first, each collider once (also each collider of one
// body, and a mesh the ray crosses twice), whatever order they were made in.
TEST_F(RaycastTest, EveryHitComesNearestFirstEachColliderOnceOnTheMask) {
  const std::int32_t sweepMask = -738197525;
  Box("Far", {0, 0, 30});
  platform::TriangleSoup sheets{{{-1, -1, 20}, {1, -1, 20}, {1, 1, 20}, {-1, 1, 20},
                                 {-1, -1, 22}, {1, -1, 22}, {1, 1, 22}, {-1, 1, 22}},
                                {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}};
  Object("Sheets", {0, 0, 0}).AddComponent<platform::MeshCollider>().SetMesh(sheets);
  platform::Rigidbody& figure = Body("Figure", {0, 0, 10}, false);
  figure.SetIsKinematic(true);
  platform::GameObject& back = test->activeScene().CreateObject("Back", &figure.transform());
  back.transform().SetLocalPosition({0, 0, 2});
  back.AddComponent<platform::BoxCollider>();
  Box("Ignored", {0, 0, 7}, Vector3::One(), 4);
  Trigger("Zone", {0, 0, 8}, Vector3::One());
  Box("Near", {0, 0, 5});

  std::vector<std::string> names;
  std::vector<float> distances;
  for (const RaycastHit& hit : physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100, sweepMask)) {
    names.push_back(hit.collider->gameObject().name());
    distances.push_back(hit.distance);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Figure", "Back", "Sheets", "Far"}));
  const std::vector<float> expected{4.5f, 9.5f, 11.5f, 20, 29.5f};
  ASSERT_EQ(distances.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(distances[i], expected[i], 1e-3f);
}

TEST_F(RaycastTest, LayerMasksChooseWhatTheRayMeets) {
  struct Case {
    int layer;
    std::int32_t mask;
    float nearest;  // 0: nothing hit
  };
  const std::int32_t aimMask = -738197525;  // every layer but 2, 4, 26, 27 and 29
  const Case cases[] = {
      {2, LayerMask::kDefaultRaycastLayers, 10},  // "Ignore Raycast"
      {4, LayerMask::kDefaultRaycastLayers, 5},
      {4, aimMask, 10},
      {26, aimMask, 10},
      {4, LayerMask::Of(4), 5},
      {0, 0, 0},
      {31, LayerMask::kAllLayers, 5},
  };
  for (const Case& c : cases) {
    testing_support::TestEngine fresh;
    platform::GameObject& front = fresh->CreateObject("Front");
    front.transform().SetPosition({0, 0, 5});
    front.SetLayer(c.layer);
    front.AddComponent<platform::BoxCollider>();
    fresh->CreateObject("Back").AddComponent<platform::BoxCollider>().transform().SetPosition(
        {0, 0, 10});
    fresh.Frames(2);  // the box moved after it was enabled: the first step syncs it

    RaycastHit hit;
    const bool found = fresh->physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask);
    EXPECT_EQ(found, c.nearest != 0) << "layer " << c.layer << " mask " << c.mask;
    if (found) {
      EXPECT_NEAR(hit.point.z, c.nearest - 0.5f, 1e-3f) << "layer " << c.layer;
    }
  }
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenTheWorldSaysSo) {
  Trigger("Zone", {0, 0, 5}, {2, 2, 2});
  Box("Wall", {0, 0, 10});
  EXPECT_FALSE(physics().queriesHitTriggers());

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);

  physics().SetQueriesHitTriggers(true);
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
  EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesThroughIt) {
  Box("Wall", {0, 0, 10});
  platform::GameObject& box = Object("Box", {0, 0, 0});
  box.AddComponent<platform::BoxCollider>().SetSize({2, 2, 2});
  platform::GameObject& sphere = Object("Sphere", {0, 0, 0});
  sphere.AddComponent<platform::SphereCollider>().SetRadius(1.5f);
  platform::GameObject& capsule = Object("Capsule", {0, 0, 0});
  capsule.AddComponent<platform::CapsuleCollider>().SetDirection(2);

  for (Vector3 direction : {Vector3{0, 0, 1}, Vector3{0, 0.01f, 1}}) {
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, direction, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_EQ(physics().RaycastAll({0, 0, 0}, direction).size(), 1u);
  }
}

TEST_F(RaycastTest, AMeshIsHitFromEitherSide) {
  // One quad across the ray at z = 5, wound to face -Z.
  platform::TriangleSoup quad{{{-1, -1, 5}, {1, -1, 5}, {1, 1, 5}, {-1, 1, 5}}, {0, 2, 1, 0, 3, 2}};
  Object("Quad", {0, 0, 0}).AddComponent<platform::MeshCollider>().SetMesh(quad);

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  ExpectNear(hit.normal, {0, 0, -1});
  ASSERT_TRUE(physics().Raycast({0, 0, 10}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
  ExpectNear(hit.normal, {0, 0, 1});
}

TEST_F(RaycastTest, ShapesTakeTheScaleAndRotationOfTheirObject) {
  struct Case {
    const char* what;
    Vector3 scale;
    Vector3 eulerAngles;
    float expected;  // where a ray along +Z from (1.5, 0, 0) meets the shape; 0 misses
  };
  const Case cases[] = {
      {"box", {1, 1, 1}, {0, 0, 0}, 0},
      {"box", {4, 1, 1}, {0, 0, 0}, 9.5f},
      {"box", {1, 1, 4}, {0, 90, 0}, 9.5f},
      {"sphere", {1, 1, 4}, {0, 0, 0}, 10 - 1.3229f},
      {"capsule", {1, 1, 1}, {0, 0, 0}, 0},
      {"capsule", {1, 2, 1}, {0, 0, 90}, 9.5f},  // 4 m long, its axis now along X
  };
  for (const Case& c : cases) {
    testing_support::TestEngine fresh;
    platform::GameObject& object = fresh->CreateObject("Shape");
    object.transform().SetPosition({0, 0, 10});
    object.transform().SetLocalScale(c.scale);
    object.transform().SetEulerAngles(c.eulerAngles);
    const std::string what = c.what;
    if (what == "box") object.AddComponent<platform::BoxCollider>();
    if (what == "sphere") object.AddComponent<platform::SphereCollider>();
    if (what == "capsule") object.AddComponent<platform::CapsuleCollider>();

    RaycastHit hit;
    const bool found = fresh->physics().Raycast({1.5f, 0, 0}, {0, 0, 1}, hit);
    EXPECT_EQ(found, c.expected != 0) << what << " scaled " << c.scale.x << c.scale.y << c.scale.z;
    if (found) {
      EXPECT_NEAR(hit.distance, c.expected, 1e-2f) << what;
    }
  }
}

TEST_F(RaycastTest, AHitOnAColliderOfABodyNamesTheBodyAndTheChildThatWasHit) {
  platform::Rigidbody& body = Body("Figure", {0, 10, 10}, false);
  body.SetIsKinematic(true);
  platform::GameObject& head = test->activeScene().CreateObject("Head", &body.transform());
  head.transform().SetLocalPosition({0, 1.5f, 0});
  head.AddComponent<platform::SphereCollider>().SetRadius(0.25f);

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 11.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Head");
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_EQ(hit.transform, &body.transform());
  ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Figure");
}

TEST_F(RaycastTest, RaysSeeCollidersComeGoAndMove) {
  platform::BoxCollider& box = Box("Box", {0, 0, 5});
  RaycastHit hit;
  box.SetEnabled(false);
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box.SetEnabled(true);
  EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));

  box.transform().SetPosition({0, 0, 3000});
  EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));  // not synced before the step
  test.Frames(2);
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));  // an endless ray reaches it
  EXPECT_NEAR(hit.distance, 2999.5f, 1e-2f);

  test->RemoveNow(box.gameObject());
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(RaycastTest, RaysWithoutADirectionOrLengthHitNothing) {
  Box("Box", {0, 0, 0}, {10, 10, 10});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vector3 origin, direction;
    float length;
  };
  const Case cases[] = {{{0, 0, -10}, {0, 0, 0}, 100},   {{0, 0, -10}, {nan, 0, 1}, 100},
                        {{nan, 0, -10}, {0, 0, 1}, 100}, {{0, 0, -10}, {0, 0, 1}, 0},
                        {{0, 0, -10}, {0, 0, 1}, -1},    {{0, 0, -10}, {0, 0, 1}, nan}};
  for (const Case& c : cases) {
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast(c.origin, c.direction, hit, c.length));
    EXPECT_TRUE(physics().RaycastAll(c.origin, c.direction, c.length).empty());
  }
}

}  // namespace
