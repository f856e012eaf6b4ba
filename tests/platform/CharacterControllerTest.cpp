#include "PhysicsFixture.h"

namespace {

using physics_test::ExpectNear;
using platform::CharacterController;
using platform::Vector3;

class CharacterControllerTest : public physics_test::PhysicsScene {
 protected:
  // A 2 m capsule of radius 0.5 whose feet are the object's position.
  CharacterController& Walker(Vector3 feet) {
    auto& controller = Object("Walker", feet).AddComponent<CharacterController>();
    controller.SetCenter({0, 1, 0});
    return controller;
  }
  // Moves the way an enemy does: along `step` each frame, with a fall of 5 cm.
  void Walk(CharacterController& controller, Vector3 step, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      controller.Move(step + Vector3{0, -0.05f, 0});
      test.Frames(1);
    }
  }
};

TEST_F(CharacterControllerTest, StandsOnTheFloorItsSkinWidthAboveIt) {
  Floor();
  CharacterController& walker = Walker({0, 0.5f, 0});
  Walk(walker, {}, 20);
  EXPECT_TRUE(walker.isGrounded());
  EXPECT_NEAR(walker.transform().position().y, walker.skinWidth(), 2e-3f);
  EXPECT_EQ(walker.collisionFlags(), platform::kCollidedBelow);
}

TEST_F(CharacterControllerTest, FallsFreelyInTheAir) {
  Floor();
  CharacterController& walker = Walker({0, 10, 0});
  test.Frames(1);  // so that the move has a frame time
  walker.Move({0, -0.1f, 0});
  EXPECT_FALSE(walker.isGrounded());
  ExpectNear(walker.transform().position(), {0, 9.9f, 0});
  ExpectNear(walker.velocity(),
             {0, -0.1f / static_cast<float>(testing_support::TestEngine::kFrame), 0}, 1e-2f);
  walker.Move({});
  EXPECT_FALSE(walker.isGrounded());  // grounded only by a move that ends on something
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksInto) {
  Floor();
  Box("Wall", {2.5f, 1, 0}, {1, 2, 40});  // its face at x = 2
  CharacterController& walker = Walker({0, 0.08f, 0});
  Walk(walker, {0.1f, 0, 0.1f}, 40);
  const Vector3 position = walker.transform().position();
  EXPECT_NEAR(position.x, 2 - 0.5f - walker.skinWidth(), 5e-3f);
  EXPECT_NEAR(position.z, 4, 1e-2f);  // the along-wall part is kept in full
  EXPECT_TRUE(walker.collisionFlags() & platform::kCollidedSides);
  EXPECT_TRUE(walker.isGrounded());
}

// A floor, a block of that height whose face is at z = 3, and a walker standing at z.
CharacterController& WalkerBeforeABlock(testing_support::TestEngine& test, float height, float z) {
  platform::GameObject& floor = test->CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<platform::BoxCollider>().SetSize({100, 1, 100});
  platform::GameObject& block = test->CreateObject("Block");
  block.transform().SetPosition({0, height / 2, 5});
  block.AddComponent<platform::BoxCollider>().SetSize({4, height, 4});
  platform::GameObject& walker = test->CreateObject("Walker");
  walker.transform().SetPosition({0, 0.08f, z});
  auto& controller = walker.AddComponent<CharacterController>();
  controller.SetCenter({0, 1, 0});
  return controller;
}

// The climb's rise carries the round bottom over the rim of a wall too high to
// climb; coming down it would rest on the rim, which is no step to stand on.
TEST_F(CharacterControllerTest, DoesNotStandOnTheRimOfAWallTooHighToClimb) {
  testing_support::TestEngine fresh;
  CharacterController& controller = WalkerBeforeABlock(fresh, 0.5f, 2.45f);
  platform::GameObject& walker = controller.gameObject();
  fresh.Frames(1);

  controller.Move({0, -0.05f, 0.1f});
  const Vector3 position = walker.transform().position();
  EXPECT_NEAR(position.y, controller.skinWidth(), 5e-3f);
  EXPECT_LT(position.z, 3 - 0.5f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToItsStepOffset) {
  struct Case {
    float step;
    bool climbed;
  };
  for (Case c : {Case{0.25f, true}, Case{0.6f, false}}) {
    testing_support::TestEngine fresh;
    CharacterController& controller = WalkerBeforeABlock(fresh, c.step, 0);
    platform::GameObject& walker = controller.gameObject();
    for (int frame = 0; frame < 50; ++frame) {
      controller.Move({0, -0.05f, 0.1f});
      fresh.Frames(1);
    }
    const Vector3 position = walker.transform().position();
    EXPECT_TRUE(controller.isGrounded()) << c.step;
    if (c.climbed) {
      EXPECT_NEAR(position.y, c.step + controller.skinWidth(), 5e-3f);
      EXPECT_NEAR(position.z, 5, 1e-2f);
    } else {
      EXPECT_NEAR(position.y, controller.skinWidth(), 5e-3f);
      // Short of the face: the round bottom, lifted to climb, meets the step's edge.
      EXPECT_LT(position.z, 3 - 0.5f);
      EXPECT_GT(position.z, 2.3f);
    }
  }
}

TEST_F(CharacterControllerTest, WalksUpSlopesWithinItsSlopeLimitOnly) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (Case c : {Case{30, true}, Case{60, false}}) {
    testing_support::TestEngine fresh;
    platform::GameObject& floor = fresh->CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<platform::BoxCollider>().SetSize({100, 1, 100});
    // A slab tilted to rise along +Z out of the floor at about z = 10.
    platform::GameObject& slope = fresh->CreateObject("Slope");
    slope.transform().SetPosition({0, 0, 10});
    slope.transform().SetEulerAngles({-c.degrees, 0, 0});
    slope.AddComponent<platform::BoxCollider>().SetSize({10, 0.2f, 20});
    platform::GameObject& walker = fresh->CreateObject("Walker");
    walker.transform().SetPosition({0, 0.08f, 6});
    auto& controller = walker.AddComponent<CharacterController>();
    controller.SetCenter({0, 1, 0});
    for (int frame = 0; frame < 60; ++frame) {
      controller.Move({0, -0.05f, 0.1f});
      fresh.Frames(1);
    }
    const float height = walker.transform().position().y;
    if (c.climbs) {
      EXPECT_GT(height, 1.0f) << c.degrees;
    } else {
      EXPECT_LT(height, controller.stepOffset() + controller.skinWidth()) << c.degrees;
    }
  }
}

TEST_F(CharacterControllerTest, ACeilingStopsARise) {
  Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at y = 3
  CharacterController& walker = Walker({0, 0, 0});
  EXPECT_EQ(walker.Move({0, 2, 0}), platform::kCollidedAbove);
  EXPECT_NEAR(walker.transform().position().y, 1 - walker.skinWidth(), 5e-3f);
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMove) {
  CharacterController& walker = Walker({0, 0, 0});
  walker.SetEnabled(false);
  EXPECT_EQ(walker.Move({1, 0, 0}), platform::kCollidedNone);
  EXPECT_EQ(walker.transform().position(), Vector3::Zero());
}

}  // namespace
