#include <algorithm>
#include <memory>

#include "PhysicsFixture.h"
#include "platform/internal/EngineSide.h"

namespace {

using physics_test::ExpectNear;
using physics_test::Reports;
using physics_test::TriggerProbe;
using platform::ForceMode;
using platform::Rigidbody;
using platform::Vector3;

class PhysicsTest : public physics_test::PhysicsScene {
 protected:
  static constexpr float kStep = 0.02f;  // the engine's default fixed step
};

TEST_F(PhysicsTest, GravityPullsOnlyTheBodiesThatUseIt) {
  EXPECT_EQ(physics().gravity(), (Vector3{0, -9.81f, 0}));
  Rigidbody& falling = Body("Falling", {0, 100, 0});
  Rigidbody& floating = Body("Floating", {5, 100, 0}, false);
  test.RealSeconds(1.0);
  EXPECT_NEAR(falling.velocity().y, -9.81f, 0.25f);
  EXPECT_NEAR(falling.transform().position().y, 100 - 0.5f * 9.81f, 0.3f);
  EXPECT_EQ(floating.transform().position(), (Vector3{5, 100, 0}));

  physics().SetGravity({0, 0, 0});
  const Vector3 velocity = falling.velocity();
  test.RealSeconds(0.5);
  ExpectNear(falling.velocity(), velocity);
  floating.SetUseGravity(true);
  physics().SetGravity({2, 0, 0});
  test.RealSeconds(0.5);
  EXPECT_NEAR(floating.velocity().x, 1.0f, 0.05f);
}

TEST_F(PhysicsTest, EachForceModeChangesTheVelocityByItsRule) {
  struct Case {
    ForceMode mode;
    Vector3 expected;  // after one step, for (10, 0, 0) on 2 kg
  };
  const Case cases[] = {
      {ForceMode::Force, {10 * kStep / 2, 0, 0}},
      {ForceMode::Acceleration, {10 * kStep, 0, 0}},
      {ForceMode::Impulse, {10.0f / 2, 0, 0}},
      {ForceMode::VelocityChange, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    testing_support::TestEngine fresh;
    platform::GameObject& object = fresh->CreateObject("Body");
    object.AddComponent<platform::SphereCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(2);
    body.AddForce({10, 0, 0}, c.mode);
    fresh->physics().Step(kStep, platform::EngineSide{});
    ExpectNear(body.velocity(), c.expected, 1e-4f);
    fresh->physics().Step(kStep, platform::EngineSide{});  // forces last one step; the velocity stays
    ExpectNear(body.velocity(), c.expected, 1e-4f);
  }
}

TEST_F(PhysicsTest, EachForceModeChangesTheSpinByItsRule) {
  // The spin about y after one step of 10 in `mode` on a ball of `mass` kg; it stays a step later.
  auto spin = [](ForceMode mode, float mass) {
    testing_support::TestEngine fresh;
    platform::GameObject& object = fresh->CreateObject("Ball");
    object.AddComponent<platform::SphereCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    body.SetMass(mass);
    body.AddTorque({0, 10, 0}, mode);
    fresh->physics().Step(kStep, platform::EngineSide{});
    const Vector3 after = body.angularVelocity();
    fresh->physics().Step(kStep, platform::EngineSide{});
    ExpectNear(body.angularVelocity(), after, 1e-4f);
    ExpectNear(body.velocity(), {0, 0, 0});
    EXPECT_EQ(after.x, 0);
    EXPECT_EQ(after.z, 0);
    return after.y;
  };
  EXPECT_NEAR(spin(ForceMode::VelocityChange, 2), 10, 1e-4f);
  EXPECT_NEAR(spin(ForceMode::Acceleration, 2), 10 * kStep, 1e-4f);
  const float impulse = spin(ForceMode::Impulse, 2);
  EXPECT_GT(impulse, 0);
  EXPECT_NEAR(spin(ForceMode::Impulse, 4), impulse / 2, 1e-3f) << "an impulse turns by the inertia";
  EXPECT_NEAR(spin(ForceMode::Force, 2), impulse * kStep, 1e-4f)
      << "a torque is an impulse per second";
}

TEST_F(PhysicsTest, TorqueAndDragTurnAndSlowABody) {
  Rigidbody& body = Body("Body", {0, 0, 0}, false);
  body.SetAngularDrag(0);
  body.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  body.SetVelocity({4, 0, 0});
  physics().Step(kStep, platform::EngineSide{});
  ExpectNear(body.angularVelocity(), {0, 3, 0}, 1e-4f);
  EXPECT_GT(body.transform().eulerAngles().y, 0);

  body.SetDrag(5);
  physics().Step(kStep, platform::EngineSide{});
  EXPECT_NEAR(body.velocity().x, 4 * (1 - 5 * kStep), 1e-4f);
}

TEST_F(PhysicsTest, ABodyComesToRestOnTheFloor) {
  Floor();
  Rigidbody& body = Body("Crate", {0, 3, 0});
  test.RealSeconds(3.0);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body.velocity().Magnitude(), 0, 0.05f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Rigidbody& pusher = Body("Pusher", {-3, 0.5f, 0}, false);
  pusher.SetIsKinematic(true);
  Rigidbody& ball = Body("Ball", {0, 0.5f, 0}, false);
  for (int step = 0; step < 100; ++step) {
    pusher.MovePosition(pusher.transform().position() + Vector3{0.05f, 0, 0});
    physics().Step(kStep, platform::EngineSide{});
  }
  EXPECT_NEAR(pusher.transform().position().x, 2, 1e-4f);  // untouched by the simulation
  platform::RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({2, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Pusher");
  EXPECT_GT(ball.transform().position().x, 2.5f);
  EXPECT_GT(ball.velocity().x, 0);
}

TEST_F(PhysicsTest, TheLayerMatrixLetsBodiesPassThroughFloors) {
  Floor(8);
  Rigidbody& stopped = Body("Stopped", {0, 2, 0});
  Rigidbody& passing = Body("Passing", {3, 2, 0});
  passing.gameObject().SetLayer(9);
  physics().IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(physics().GetIgnoreLayerCollision(8, 8));
  test.RealSeconds(2.0);
  EXPECT_NEAR(stopped.transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(passing.transform().position().y, -5);

  physics().IgnoreLayerCollision(8, 9, false);
  passing.transform().SetPosition({3, 2, 0});
  passing.SetVelocity({0, 0, 0});
  test.RealSeconds(2.0);
  EXPECT_NEAR(passing.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, RemovingABodyMidContactWakesWhatRestedOnIt) {
  Floor();
  Rigidbody& lower = Body("Lower", {0, 0.5f, 0});
  Rigidbody& upper = Body("Upper", {0, 1.5f, 0});
  test.RealSeconds(4.0);  // long enough for both to fall asleep
  EXPECT_NEAR(upper.transform().position().y, 1.5f, 0.05f);

  test->RemoveNow(lower.gameObject());
  test.RealSeconds(1.0);
  EXPECT_NEAR(upper.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TemplateCopiesRegisterOnTheirOwn) {
  platform::GameObject& shell = test->activeScene().CreateTemplate("Shell");
  shell.AddComponent<platform::BoxCollider>();
  shell.AddComponent<Rigidbody>();
  platform::RaycastHit hit;
  EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, -1, 0}, hit));

  platform::GameObject& copy =
      test->Instantiate(shell, {0, 5, 0}, platform::Quaternion::Identity());
  ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, copy.GetComponent<Rigidbody>());
  test.RealSeconds(0.5);
  EXPECT_LT(copy.transform().position().y, 4);
}

// Each way of crossing a trigger zone: one enter and one leave, on both objects.
TEST_F(PhysicsTest, CrossingATriggerReportsOneEnterAndOneLeaveToBothSides) {
  enum class Crossing { Falling, Kinematic, Controller };
  for (Crossing crossing : {Crossing::Falling, Crossing::Kinematic, Crossing::Controller}) {
    testing_support::TestEngine fresh;
    platform::GameObject& zone = fresh->CreateObject("Zone");
    zone.transform().SetPosition({0, 5, 0});
    auto& zoneBox = zone.AddComponent<platform::BoxCollider>();
    zoneBox.SetSize({4, 2, 4});
    zoneBox.SetIsTrigger(true);
    auto& zoneProbe = zone.AddComponent<TriggerProbe>();

    platform::GameObject& mover = fresh->CreateObject("Mover");
    mover.transform().SetPosition({0, 10, 0});
    auto& moverProbe = mover.AddComponent<TriggerProbe>();
    platform::CharacterController* controller = nullptr;
    if (crossing == Crossing::Controller) {
      controller = &mover.AddComponent<platform::CharacterController>();
    } else {
      mover.AddComponent<platform::SphereCollider>();
      mover.AddComponent<Rigidbody>().SetIsKinematic(crossing == Crossing::Kinematic);
    }
    for (int frame = 0; frame < 240; ++frame) {
      const Vector3 down{0, -0.1f, 0};
      if (controller) controller->Move(down);
      if (crossing == Crossing::Kinematic) mover.transform().Translate(down);
      fresh.Frames(1);
    }
    ASSERT_LT(mover.transform().position().y, -2) << static_cast<int>(crossing);
    EXPECT_EQ(*zoneProbe.reports, (Reports{{"Mover", true}, {"Mover", false}}))
        << static_cast<int>(crossing);
    EXPECT_EQ(*moverProbe.reports, (Reports{{"Zone", true}, {"Zone", false}}))
        << static_cast<int>(crossing);
  }
}

TEST_F(PhysicsTest, StaticCollidersMovedThroughATriggerReportNothing) {
  auto& zoneProbe = Trigger("Zone", {0, 0, 0}, {2, 2, 2}).gameObject().AddComponent<TriggerProbe>();
  platform::BoxCollider& wall = Box("Wall", {0, 5, 0});
  for (int frame = 0; frame < 20; ++frame) {
    wall.transform().Translate({0, -0.5f, 0});
    test.Frames(3);
  }
  EXPECT_TRUE(zoneProbe.reports->empty());
}

TEST_F(PhysicsTest, AColliderLeavingTheWorldInsideATriggerSendsNoLeave) {
  auto& zoneProbe = Trigger("Zone", {0, 0, 0}, {4, 4, 4}).gameObject().AddComponent<TriggerProbe>();
  Rigidbody& body = Body("Body", {0, 0, 0}, false);
  std::shared_ptr<Reports> bodyReports = body.gameObject().AddComponent<TriggerProbe>().reports;
  platform::Collider& collider = *body.gameObject().GetComponent<platform::Collider>();
  test.Frames(3);
  ASSERT_EQ(*zoneProbe.reports, (Reports{{"Body", true}}));

  collider.SetEnabled(false);
  test.Frames(3);
  collider.SetEnabled(true);
  test.Frames(3);
  EXPECT_EQ(*zoneProbe.reports, (Reports{{"Body", true}, {"Body", true}}));

  test->RemoveNow(body.gameObject());
  test.Frames(3);
  EXPECT_EQ(zoneProbe.reports->size(), 2u);
  EXPECT_EQ(bodyReports->size(), 2u);
}

// The zone's hook removes the body before the body's own hook would run.
class Remover : public platform::Cloneable<Remover> {
  void OnTriggerEnter(platform::Collider& other) override {
    other.world().RemoveNow(other.gameObject());
  }
};

TEST_F(PhysicsTest, NoReportReachesAnObjectRemovedDuringDelivery) {
  Trigger("Zone", {0, 0, 0}, {4, 4, 4}).gameObject().AddComponent<Remover>();
  platform::Ref<Rigidbody> first = Body("First", {0, 0, 0}, false);
  std::shared_ptr<Reports> reports = first->gameObject().AddComponent<TriggerProbe>().reports;
  test.Frames(3);
  EXPECT_FALSE(first);
  EXPECT_TRUE(reports->empty());
}

TEST_F(PhysicsTest, StaticGeometryHoldsTheSolidCollidersNoDynamicBodyMoves) {
  Floor();
  Trigger("Zone", {0, 1, 0}, {1, 1, 1});
  Body("Crate", {0, 3, 0});
  Body("Door", {5, 1, 0}).SetIsKinematic(true);
  platform::TriangleSoup ramp{{{0, 0, 0}, {1, 0.5f, 0}, {1, 0.5f, 1}}, {0, 2, 1, 0, 1, 9}};
  Object("Ramp", {0, 0, 0}).AddComponent<platform::MeshCollider>().SetMesh(ramp);
  Object("Ball", {0, 0, 8}).AddComponent<platform::SphereCollider>();
  Object("Pillar", {0, 0, -8}).AddComponent<platform::CapsuleCollider>();
  Object("Guard", {8, 0, 0}).AddComponent<platform::CharacterController>();

  platform::TriangleSoup soup;
  physics().CollectStaticGeometry(soup);
  ASSERT_EQ(soup.indices.size() % 3, 0u);
  // Each triangle belongs to the first shape whose bounds hold its middle.
  struct Shape {
    const char* name;
    Vector3 inner;  // faces point away from it
    int triangles = 0;
  };
  std::vector<Shape> shapes{
      {"Door", {5, 1, 0}}, {"Ball", {0, 0, 8}}, {"Pillar", {0, 0, -8}}, {"Floor", {0, -0.5f, 0}}};
  int rampTriangles = 0;
  for (std::size_t i = 0; i < soup.indices.size(); i += 3) {
    const Vector3 a = soup.vertices[soup.indices[i]], b = soup.vertices[soup.indices[i + 1]],
                  c = soup.vertices[soup.indices[i + 2]];
    if (a == ramp.vertices[0] && b == ramp.vertices[2] && c == ramp.vertices[1]) {
      ++rampTriangles;  // as given
      continue;
    }
    const Vector3 middle = (a + b + c) / 3.0f;
    auto owner = std::find_if(shapes.begin(), shapes.end(), [&](const Shape& shape) {
      platform::Bounds bounds =
          test->Find(shape.name)->GetComponent<platform::Collider>()->bounds();
      bounds.extents += Vector3::One() * 1e-4f;
      return bounds.Contains(middle);
    });
    ASSERT_NE(owner, shapes.end());
    ++owner->triangles;
    Vector3 inner = owner->inner;
    if (owner->name == std::string("Pillar")) inner.y = std::clamp(middle.y, -0.5f, 0.5f);
    if (owner->name == std::string("Floor")) {
      inner = {std::clamp(middle.x, -49.0f, 49.0f), -0.5f, std::clamp(middle.z, -49.0f, 49.0f)};
    }
    EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), middle - inner), 0)
        << "a face of " << owner->name << " points in: " << a << b << c;
  }
  EXPECT_EQ(shapes[0].triangles, 12);  // kinematic: static for the bake
  EXPECT_GE(shapes[1].triangles, 16);
  EXPECT_GT(shapes[2].triangles, shapes[1].triangles);
  EXPECT_EQ(shapes[3].triangles, 12);
  EXPECT_EQ(rampTriangles, 1);  // its triangle with an index out of range is skipped
}

}  // namespace
