#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace {

using platform::Quaternion;
using platform::Transform;
using platform::Vector3;
using testing_support::TestEngine;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_TRUE(ApproxEqual(actual, expected, 1e-4f))
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ") want (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

class TransformTest : public testing::Test {
 protected:
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return test->activeScene().CreateObject(name, parent).transform();
  }
  TestEngine test;
};

TEST_F(TransformTest, FollowShotSitsRightAndBehindTheBullet) {
  Transform& bullet = Make("Bullet");
  bullet.LookAt(Vector3{0, 0, 10});
  ExpectNear(bullet.TransformPoint({2, 0, -2}), {2, 0, -2});
  ExpectNear(bullet.right(), {1, 0, 0});

  bullet.SetRotation(Quaternion::Euler(0, 90, 0));  // now flying along +X
  ExpectNear(bullet.forward(), {1, 0, 0});
  ExpectNear(bullet.TransformPoint({2, 0, -2}), {-2, 0, -2});
}

TEST_F(TransformTest, ChildWorldValuesComposeWithTheParent) {
  Transform& parent = Make("Parent");
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Quaternion::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});

  child.SetPosition({10, 5, 0});
  ExpectNear(child.localPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceUnlessAskedNotTo) {
  Transform& parent = Make("Parent");
  parent.SetPosition({0, 0, 5});
  parent.SetRotation(Quaternion::Euler(0, 180, 0));
  Transform& kept = Make("Kept");
  kept.SetPosition({1, 2, 3});
  kept.SetParent(&parent);
  ExpectNear(kept.position(), {1, 2, 3});
  ExpectNear(kept.forward(), {0, 0, 1});

  Transform& local = Make("Local");
  local.SetPosition({1, 0, 0});
  local.SetParent(&parent, false);
  ExpectNear(local.localPosition(), {1, 0, 0});
  ExpectNear(local.position(), {-1, 0, 5});
}

TEST_F(TransformTest, RotateAboutOwnAxesOrTheWorlds) {
  Transform& self = Make("Self");
  self.SetRotation(Quaternion::Euler(0, 90, 0));
  self.Rotate({-90, 0, 0});  // pitch up about its own right axis (world -Z)
  ExpectNear(self.forward(), {0, 1, 0});

  Transform& world = Make("World");
  world.SetRotation(Quaternion::Euler(0, 90, 0));
  world.Rotate({-90, 0, 0}, Transform::Space::World);  // about world +X: forward stays +X
  ExpectNear(world.forward(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtKeepsUpwardsAndIgnoresItsOwnPlace) {
  Transform& eye = Make("Eye");
  eye.SetPosition({0, 1, 0});
  eye.LookAt(Vector3{10, 1, 0});
  ExpectNear(eye.forward(), {1, 0, 0});
  ExpectNear(eye.up(), {0, 1, 0});
  eye.LookAt(Vector3{0, 1, 0});  // its own position: no direction, nothing changes
  ExpectNear(eye.forward(), {1, 0, 0});
}

}  // namespace
