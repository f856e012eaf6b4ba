/*
 * Builds the car and then the dog, each in a fresh engine above a ground slab, and checks the tag,
 * the receiver a ray meets, and that the body adds nothing to the static geometry.
 */
#include <gtest/gtest.h>

#include <string>

#include "bulletcam/AS_BulletHiter.h"
#include "platform/base/Bounds.h"
#include "platform/base/TriangleSoup.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "scenes/CarPart.h"
#include "scenes/DogPart.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;

// The car and the dog: tagged for their stop zones, hit by a bullet's ray
// on their receiver, and left out of the navigation mesh they drive on.
TEST(ChasePartsTest, CarAndDogAreShootableChaseBodiesOutsideTheBake) {
  struct Case {
    const char* name;
    Vector3 at;
  };
  for (Case c : {Case{"car", {0, 0, 20}}, Case{"dog", {0, 0, 20}}}) {
    testing_support::TestEngine test;
    platform::GameObject& ground = test->CreateObject("Ground");
    // The slab is 1 thick and centred at -0.5, which puts its top at exactly y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<platform::BoxCollider>().SetSize({100, 1, 100});
    const bool car = std::string(c.name) == "car";
    platform::GameObject* root = car ? scenes::BuildCarPart(test->activeScene(), "Car", c.at).root
                                     : scenes::BuildDogPart(test->activeScene(), "Dog", c.at).root;
    test.Frames(2);
    EXPECT_EQ(root->tag(), "Car") << c.name;

    platform::RaycastHit hit;
    // Flies 0.3 above the ground along +z, towards the body 20 away.
    ASSERT_TRUE(test->physics().Raycast({0, 0.3f, 0}, {0, 0, 1}, hit, 100)) << c.name;
    EXPECT_EQ(&hit.collider->gameObject(), root) << c.name;
    EXPECT_TRUE(root->GetComponent<bulletcam::AS_BulletHiter>()) << c.name;

    platform::TriangleSoup soup;
    test->physics().CollectStaticGeometry(soup);
    // The ground reaches only to y = 0, so a vertex at 0.01 or higher would have to come from the
    // car or dog.
    for (Vector3 vertex : soup.vertices) EXPECT_LT(vertex.y, 0.01f) << c.name;
  }
}

}  // namespace
