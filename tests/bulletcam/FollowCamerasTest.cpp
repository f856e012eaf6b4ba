/*
 * Checks how the follow cameras place and turn themselves relative to a target, and when a timed
 * switch turns its object off. Each test builds its own engine, sets a camera and target, runs
 * frames and compares the camera's transform with one worked out by hand. The SmoothFollow tests
 * separate what happens at once, the distance, from what is damped, the turn and the height. The
 * CameraFollowRotate tests contrast an offset fixed in the world with one that turns with the
 * target. A missing target, or one at the camera's own spot, must leave the transform usable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "bulletcam/CameraFollowRotate.h"
#include "bulletcam/SmoothFollow1.h"
#include "bulletcam/SmoothFollow2.h"
#include "bulletcam/camoff.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace {

using bulletcam::CameraFollowRotate;
using bulletcam::SmoothFollow;
using platform::GameObject;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;
using testing_support::TestEngine;

// Fits a single frame of float arithmetic; the settled position after long damping gets a looser
// bound of its own.
constexpr float kFollowEpsilon = 1e-4f;

// Drops the height, which is damped and still on its way, so that the distance can be checked from
// the first frame on.
Vector3 Horizontal(Vector3 v) {
  return {v.x, 0.0f, v.z};
}

// One kind of chase camera: the name of the marker it looks for, the name it must pass over, and a
// way to add it. The common base reference lets one test body serve both kinds.
struct ChaseKind {
  std::string marker;
  std::string otherMarker;
  std::function<SmoothFollow&(GameObject&)> add;
};

// "Behind" is the beginning of "Behind2", so a search by prefix would let the first camera follow
// the second one's marker.
const ChaseKind kChaseKinds[] = {
    {"Behind", "Behind2",
     [](GameObject& camera) -> SmoothFollow& {
       return camera.AddComponent<bulletcam::SmoothFollow1>();
     }},
    {"Behind2", "Behind",
     [](GameObject& camera) -> SmoothFollow& {
       return camera.AddComponent<bulletcam::SmoothFollow2>();
     }},
};

TEST(SmoothFollowTest, WaitsForItsOwnMarkerAndLooksAgainWhenTheFollowedOneIsGone) {
  for (const ChaseKind& kind : kChaseKinds) {
    SCOPED_TRACE(kind.marker);
    TestEngine test;
    platform::Scene& scene = test->activeScene();
    GameObject& camera = scene.CreateObject("FollowCamera");
    const Vector3 start{3.0f, 4.0f, 5.0f};
    camera.transform().SetPosition(start);
    SmoothFollow& chase = kind.add(camera);
    GameObject& asleep = scene.CreateObject(kind.marker);
    // Keeps the right name and stays in the scene to the end, so each later search has to pass
    // over it as well.
    asleep.SetActive(false);
    scene.CreateObject(kind.otherMarker).transform().SetPosition({50.0f, 0.0f, 0.0f});

    test.Frames(3);
    EXPECT_FALSE(chase.target) << "an inactive marker, or another camera's, is not followed";
    EXPECT_EQ(camera.transform().position(), start);

    // Made after the camera has already looked in vain, which shows that the search is repeated
    // from frame to frame and not done once at the start.
    GameObject& bullet = scene.CreateObject(kind.marker);
    bullet.transform().SetPosition({0.0f, 0.0f, 100.0f});
    test.Frames(1);
    EXPECT_EQ(chase.target, &bullet.transform());
    EXPECT_NEAR(
        Horizontal(camera.transform().position() - bullet.transform().position()).Magnitude(),
        chase.distance, kFollowEpsilon);

    // Removed at once, so the chase must notice that its target is gone before it next reads the
    // position. The marker reference is not used after this.
    test->RemoveNow(bullet);
    const Vector3 leftAt = camera.transform().position();
    test.Frames(2);
    EXPECT_EQ(camera.transform().position(), leftAt) << "nothing to follow: the camera stays";

    GameObject& next = scene.CreateObject(kind.marker);
    // On the far side of the origin, 200 units from the first marker: arriving at the right
    // distance in one frame means that the distance is not damped.
    next.transform().SetPosition({0.0f, 0.0f, -100.0f});
    test.Frames(1);
    EXPECT_EQ(chase.target, &next.transform());
    EXPECT_NEAR(Horizontal(camera.transform().position() - next.transform().position()).Magnitude(),
                chase.distance, kFollowEpsilon);
  }
}

// Turning from 10 to 350 degrees must go -20 and not +340, and from 350 to 10 it must go +20. The
// cases cross zero both ways, where plain interpolation of the angles would swing the camera round
// the long way.
TEST(SmoothFollowTest, KeepsItsDistanceAtOnceWhileTurnAndHeightDamp) {
  struct Case {
    float cameraYaw;
    float targetYaw;
    float shortestTurn;  // from camera to target yaw, the short way round
  };
  for (Case c :
       {Case{0.0f, 90.0f, 90.0f}, Case{10.0f, 350.0f, -20.0f}, Case{350.0f, 10.0f, 20.0f}}) {
    SCOPED_TRACE(c.targetYaw);
    TestEngine test;
    GameObject& bullet = test->activeScene().CreateObject("Bullet");
    const Vector3 bulletAt{2.0f, 1.0f, 3.0f};
    bullet.transform().SetPosition(bulletAt);
    bullet.transform().SetEulerAngles({0.0f, c.targetYaw, 0.0f});
    GameObject& camera = test->activeScene().CreateObject("FollowCamera");
    camera.transform().SetEulerAngles({0.0f, c.cameraYaw, 0.0f});
    auto& chase = camera.AddComponent<bulletcam::SmoothFollow1>();
    // Sets the target directly, so no marker is needed in this scene.
    chase.looktarget(bullet.transform());

    test.Frames(1);
    const float frameTime = test->time().deltaTime();
    // One frame moves the yaw by the fraction rotationDamping * frameTime of the turn that is
    // left.
    const float yaw = c.cameraYaw + c.shortestTurn * chase.rotationDamping * frameTime;
    // The camera starts at height 0, so its first height is simply that same kind of fraction of
    // the goal, the bullet's height plus the chase's.
    const float cameraHeight = (bulletAt.y + chase.height) * chase.heightDamping * frameTime;
    Vector3 expected = bulletAt - Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::Forward() * 10.0f;
    // The height is put in last, replacing the bullet's own y that the line above carried along.
    expected.y = cameraHeight;
    const Transform& view = camera.transform();
    EXPECT_TRUE(ApproxEqual(view.position(), expected, kFollowEpsilon)) << view.position();
    EXPECT_TRUE(ApproxEqual(view.forward(),
                            (bulletAt - view.position()) / (bulletAt - view.position()).Magnitude(),
                            kFollowEpsilon))
        << "looks at the bullet";

    test.RealSeconds(10);
    // Where the damping ends up: 5 above and 10 behind. For a yaw of 90 the forward is +x, which
    // gives (2 - 10, 1 + 5, 3) = (-8, 6, 3).
    const Vector3 settled =
        bulletAt + Vector3{0.0f, 5.0f, 0.0f} - bullet.transform().forward() * 10.0f;
    EXPECT_TRUE(ApproxEqual(view.position(), settled, 1e-3f)) << view.position();
  }
}

// With distance and height at zero the camera lands on its target, so the direction to look in has
// no length. No rotation follows from that, and the old one must be kept.
TEST(SmoothFollowTest, ATargetAtTheCameraLeavesTheRotationAsItWas) {
  TestEngine test;
  GameObject& bullet = test->activeScene().CreateObject("Bullet");
  GameObject& camera = test->activeScene().CreateObject("FollowCamera");
  auto& chase = camera.AddComponent<bulletcam::SmoothFollow1>();
  chase.distance = 0;
  chase.height = 0;
  chase.target = bullet.transform();
  test.Frames(2);
  EXPECT_EQ(camera.transform().rotation(), Quaternion::Identity());
}

// A value set on the template must arrive in the copy, and the copy must still look for the marker
// of its own kind, "Behind2", rather than that of its sibling.
TEST(SmoothFollowTest, ACopyOfATemplateKeepsItsKindAndValues) {
  TestEngine test;
  GameObject& original = test->activeScene().CreateTemplate("FollowCamera");
  original.AddComponent<bulletcam::SmoothFollow2>().distance = 4;
  GameObject& copy = test->Instantiate(original, Vector3::Zero(), Quaternion::Identity());
  auto* chase = copy.GetComponent<bulletcam::SmoothFollow2>();
  ASSERT_NE(chase, nullptr);
  EXPECT_EQ(chase->distance, 4.0f);
  GameObject& marker = test->activeScene().CreateObject("Behind2");
  test.Frames(1);
  EXPECT_EQ(chase->target, &marker.transform());
}

// The target stands at (1, 0, 0) and the offset is (0, 2, -5). In world space the sum is (1, 2,
// -5) for either yaw. In the target's space a yaw of 90 turns the -5 along z into -5 along x,
// giving (-4, 2, 0), and 180 gives (1, 2, 5).
TEST(CameraFollowRotateTest, WorldOffsetStaysFixedAndSelfOffsetTurnsWithTheTarget) {
  struct Case {
    Transform::Space space;
    float targetYaw;
    Vector3 expected;
  };
  const Vector3 targetAt{1.0f, 0.0f, 0.0f};
  for (Case c : {Case{Transform::Space::World, 90.0f, {1.0f, 2.0f, -5.0f}},
                 Case{Transform::Space::World, 180.0f, {1.0f, 2.0f, -5.0f}},
                 Case{Transform::Space::Self, 90.0f, {-4.0f, 2.0f, 0.0f}},
                 Case{Transform::Space::Self, 180.0f, {1.0f, 2.0f, 5.0f}}}) {
    for (bool lookAt : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << static_cast<int>(c.space) << " yaw " << c.targetYaw << " lookAt " << lookAt);
      TestEngine test;
      GameObject& target = test->activeScene().CreateObject("Target");
      target.transform().SetPosition(targetAt);
      target.transform().SetEulerAngles({0.0f, c.targetYaw, 0.0f});
      GameObject& camera = test->activeScene().CreateObject("Camera");
      auto& follow = camera.AddComponent<CameraFollowRotate>();
      follow.target = target.transform();
      follow.offsetPosition = {0.0f, 2.0f, -5.0f};
      follow.offsetPositionSpace = c.space;
      follow.lookAt = lookAt;

      test.Frames(1);
      const Transform& view = camera.transform();
      EXPECT_TRUE(ApproxEqual(view.position(), c.expected, kFollowEpsilon)) << view.position();
      // With lookAt the camera faces the target from where it stands; without it, it takes over
      // the target's own heading.
      const Vector3 wantedForward =
          lookAt ? (targetAt - c.expected) / (targetAt - c.expected).Magnitude()
                 : target.transform().forward();
      EXPECT_TRUE(ApproxEqual(view.forward(), wantedForward, kFollowEpsilon)) << view.forward();
    }
  }
}

TEST(CameraFollowRotateTest, WithoutATargetItWarnsAndStaysPut) {
  TestEngine test;
  GameObject& camera = test->activeScene().CreateObject("Camera");
  camera.transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto& follow = camera.AddComponent<CameraFollowRotate>();
  // A non-zero offset, so that placing the camera without a target would move it visibly.
  follow.offsetPosition = {0.0f, 2.0f, -5.0f};
  platform::LogCapture log;
  test.Frames(1);
  EXPECT_EQ(log.Count("Missing target ref !"), 1);
  EXPECT_EQ(camera.transform().position(), (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST(CameraFollowRotateTest, ATargetAtTheCameraLeavesTheRotationAsItWas) {
  TestEngine test;
  GameObject& target = test->activeScene().CreateObject("Target");
  GameObject& camera = test->activeScene().CreateObject("Camera");
  // Turned away from identity, so a fallback that resets the rotation would be seen. Camera and
  // target both stand at the origin, which leaves no direction to look in.
  camera.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  const Quaternion before = camera.transform().rotation();
  camera.AddComponent<CameraFollowRotate>().target = target.transform();
  test.Frames(1);
  EXPECT_EQ(camera.transform().rotation(), before);
}

TEST(CamoffTest, SwitchesItsObjectOffAfterTwoAndAHalfGameSeconds) {
  TestEngine test;
  GameObject& camera = test->activeScene().CreateObject("IntroCamera");
  camera.AddComponent<bulletcam::camoff>();
  test->time().SetTimeScale(0.5f);
  test.RealSeconds(4.9);
  EXPECT_TRUE(camera.activeSelf());
  test.RealSeconds(0.2);
  EXPECT_FALSE(camera.activeSelf());
}

}  // namespace
