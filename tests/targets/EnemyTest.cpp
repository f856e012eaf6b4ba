#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "scenes/TargetFigurePart.h"
#include "targets/Enemy.h"
#include "targets/EnemyKilledForEveryPerson.h"
#include "targets/MoveTo.h"
#include "targets/RunningTargetCharacter.h"
#include "targets/TargetRange.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using scenes::FigureKind;
using testing_support::TargetRange;

/// The figure that walks off at the hand-over, with the player and the fixed camera it switches.
struct HandOverScene {
  explicit HandOverScene(TargetRange& range)
      : player(range.level.Object("Player")),
        camera(range.level.test->CreateObject("DummyCam")),
        figure(range.level.test->CreateObject("Hostage")),
        animator(figure.AddComponent<platform::Animator>()),
        walk(figure.AddComponent<targets::MoveTo>()) {
    camera.SetActive(false);
    animator.AddBool("Run", true);
    walk.SetEnabled(false);
  }

  template <class HandOver>
  HandOver& Add() {
    auto& handOver = figure.AddComponent<HandOver>();
    handOver.Player = player;
    handOver.DummyCam = camera;
    return handOver;
  }

  bool handedOver() const {
    return !player.activeSelf() && camera.activeSelf() && !animator.GetBool("Run") &&
           walk.enabled();
  }

  GameObject& player;
  GameObject& camera;
  GameObject& figure;
  platform::Animator& animator;
  targets::MoveTo& walk;
};

TEST(EnemyTest, TheHandOverRunsAtTheHitThatLeavesNoKillNeededAndOnEveryHitAfter) {
  TargetRange range;  // a kill objective of two, then one that is not a kill
  HandOverScene scene(range);
  scene.Add<targets::EnemyKilledForEveryPerson>();
  for (float x : {-2.0f, 0.0f, 2.0f}) range.Figure(FigureKind::Enemy, "Enemy", x);
  range.level.Object("GameControls").SetActive(true);

  range.ShootBody(100, -2.0f);
  EXPECT_EQ(range.level.objectives().Enemies, 1);
  EXPECT_FALSE(scene.handedOver());
  EXPECT_EQ(range.Lines("Active"), 0);
  EXPECT_TRUE(range.level.Active("GameControls"));

  range.ShootBody(100);
  EXPECT_EQ(range.level.objectives().Enemies, 0);
  EXPECT_TRUE(scene.handedOver());
  EXPECT_EQ(range.Lines("Active"), 1);
  EXPECT_FALSE(range.level.Active("GameControls"));
  EXPECT_FLOAT_EQ(range.timeScale(), 1.0f);

  range.level.test.Frames(120);  // the fade moves on to the next objective
  range.ShootBody(100, 2.0f);
  EXPECT_EQ(range.Lines("Active"), 2) << "the count stays at 0: every enemy hit hands over again";
}

TEST(EnemyTest, TheSceneEventsHandOverWhateverTheObjectivesNeed) {
  TargetRange range;
  HandOverScene scene(range);
  auto& handOver = scene.Add<targets::RunningTargetCharacter>();
  range.level.test.Frames(1);
  ASSERT_EQ(range.level.objectives().Enemies, 2);
  ASSERT_EQ(targets::RunningTargetCharacter::instance.Get(), &handOver);
  handOver.Enemy();
  EXPECT_TRUE(scene.handedOver());
  EXPECT_EQ(range.Lines("Active"), 1);
}

/// A wanderer built from the figure part on wide ground, its feet at `feet`.
struct WanderScene {
  explicit WanderScene(Vector3 feet) {
    GameObject& ground = range.level.test->CreateObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<platform::BoxCollider>().SetSize({500.0f, 1.0f, 500.0f});
    root = scenes::BuildTargetFigurePart(range.level.test->activeScene(), FigureKind::Wanderer,
                                         "Wanderer", feet)
               .figure.root;
    wanderer = root->GetComponent<targets::Enemy>();
  }

  float Yaw() const { return root->transform().eulerAngles().y; }

  TargetRange range;
  GameObject* root = nullptr;
  targets::Enemy* wanderer = nullptr;
};

TEST(EnemyTest, AWandererWithNoTimeLeftChoosesAtOnceAndTurnsWhileIdle) {
  WanderScene scene({0.0f, 0.0f, 0.0f});
  targets::Enemy& wanderer = *scene.wanderer;
  ASSERT_EQ(wanderer.timethink, 0);
  scene.range.level.test.Frames(1);
  const Vector3 spot = wanderer.targetPosition;
  EXPECT_EQ(spot.x, std::trunc(spot.x));
  EXPECT_GE(spot.x, -200.0f);
  EXPECT_LT(spot.x, 200.0f);
  EXPECT_GE(wanderer.timethink, 100);
  EXPECT_LT(wanderer.timethink, 500);
  const int left = wanderer.timethink;
  scene.range.level.test.Frames(1);
  EXPECT_EQ(wanderer.timethink, left - 1) << "counted in frames";
  EXPECT_EQ(wanderer.targetPosition.x, spot.x) << "no new choice before the time is up";

  // Idle towards a spot to the +x side of a figure facing -z.
  wanderer.state = targets::Enemy::kIdle;
  wanderer.targetPosition = {100.0f, 0.0f, 0.0f};
  const Vector3 standing = scene.root->transform().position();
  const float yawBefore = scene.Yaw();
  scene.range.level.test.Frames(120);
  EXPECT_NEAR(scene.Yaw(), 90.0f, 1.0f) << "from " << yawBefore;
  EXPECT_NEAR(scene.root->transform().position().x, standing.x, 1e-3f);
  EXPECT_NEAR(scene.root->transform().position().z, standing.z, 1e-3f);
}

TEST(EnemyTest, AWandererGivenSpotsChoosesOnlyAmongThemAndReachesEachInTime) {
  WanderScene scene({0.0f, 0.0f, 0.0f});
  targets::Enemy& wanderer = *scene.wanderer;
  wanderer.spots = {{300.0f, 0.0f, 0.0f}, {-250.0f, 0.0f, 40.0f}, {5.0f, 0.0f, -260.0f}};
  std::vector<int> chosen(wanderer.spots.size(), 0);
  for (int choice = 0; choice < 60; ++choice) {
    wanderer.timethink = 0;
    scene.range.level.test.Frames(1);
    const auto at = std::find_if(wanderer.spots.begin(), wanderer.spots.end(), [&](Vector3 spot) {
      return spot.x == wanderer.targetPosition.x && spot.z == wanderer.targetPosition.z;
    });
    ASSERT_NE(at, wanderer.spots.end())
        << "chose " << wanderer.targetPosition.x << ", " << wanderer.targetPosition.z;
    ++chosen[static_cast<std::size_t>(at - wanderer.spots.begin())];
  }
  // Spots outside the origin's square prove the list, not the square, was used.
  for (int count : chosen) EXPECT_GT(count, 0);
}

TEST(EnemyTest, AFallingWandererGathersSpeedUntilGroundedAndThenKeepsIt) {
  WanderScene scene({0.0f, 3.0f, 0.0f});
  targets::Enemy& wanderer = *scene.wanderer;
  wanderer.timethink = 1000;
  wanderer.state = targets::Enemy::kIdle;
  platform::Time& time = scene.range.level.test->time();
  const float start = time.time();
  scene.range.level.test.Frames(1);
  for (int frame = 0; !wanderer.isGrounded && frame < 300; ++frame) {
    EXPECT_NEAR(wanderer.fallvelocity, -90.0f * (time.time() - start), 1e-2f);
    scene.range.level.test.Frames(1);
  }
  ASSERT_TRUE(wanderer.isGrounded);
  EXPECT_NEAR(scene.root->transform().position().y, 0.0f, 0.1f);
  const float landed = wanderer.fallvelocity;
  EXPECT_LT(landed, 0.0f);
  scene.range.level.test.Frames(30);
  EXPECT_TRUE(wanderer.isGrounded);
  EXPECT_EQ(wanderer.fallvelocity, landed);
}

TEST(EnemyTest, TheGroundRayDoesNotMeetTheFiguresOwnColliders) {
  WanderScene scene({0.0f, 5.0f, 0.0f});
  scene.wanderer->SetEnabled(false);  // nothing moves it, its controller has touched nothing
  scene.range.level.test.Frames(2);
  EXPECT_FALSE(scene.wanderer->GroundChecking()) << "it starts inside its capsule and its body";
  scene.wanderer->DistanceToGround = 6.0f;
  EXPECT_TRUE(scene.wanderer->GroundChecking()) << "long enough to reach the ground";
}

TEST(EnemyTest, AWalkerOnItsSpotKeepsItsRotationAndStandsStill) {
  WanderScene scene({3.0f, 0.0f, 4.0f});
  targets::Enemy& wanderer = *scene.wanderer;
  scene.range.level.test.Frames(30);  // settled on the ground
  wanderer.timethink = 1000;
  wanderer.state = targets::Enemy::kWalk;
  wanderer.moveDirection = {};
  const Vector3 standing = scene.root->transform().position();
  wanderer.targetPosition = standing;
  const platform::Quaternion facing = scene.root->transform().rotation();
  scene.range.level.test.Frames(1);

  EXPECT_EQ(scene.root->transform().rotation(), facing);
  const Vector3 now = scene.root->transform().position();
  EXPECT_TRUE(std::isfinite(now.x) && std::isfinite(now.z));
  EXPECT_FLOAT_EQ(now.x, standing.x);
  EXPECT_FLOAT_EQ(now.z, standing.z);
  EXPECT_EQ(wanderer.moveDirection.x, 0.0f);
}

}  // namespace
