#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/base/LogCapture.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Ref.h"
#include "support/BoxSoup.h"
#include "support/TestEngine.h"
#include "targets/DestroyObject.h"
#include "targets/GoalWalk.h"
#include "targets/MoveTo.h"
#include "targets/Nav_Move.h"
#include "targets/ObjectRotaion.h"
#include "targets/Rotate.h"

namespace {

using platform::Vector3;
using testing_support::TestEngine;

const Vector3 kStart{0, 0, -10};
const Vector3 kGoal{0, 0, 10};

float FlatDistance(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Yaw in degrees, in (-180, 180].
float Yaw(const platform::Transform& transform) {
  float yaw = std::fmod(transform.eulerAngles().y, 360.0f);
  if (yaw > 180) yaw -= 360;
  if (yaw <= -180) yaw += 360;
  return yaw;
}

// A walker on open ground with its goal; `Walk` is MoveTo or Nav_Move.
struct WalkScene {
  TestEngine test;
  platform::Transform* goal = nullptr;
  platform::NavMeshAgent* agent = nullptr;
  targets::GoalWalk* walk = nullptr;

  template <class Walk>
  static std::unique_ptr<WalkScene> Make(bool startsEnabled) {
    auto scene = std::make_unique<WalkScene>();
    platform::TriangleSoup soup;
    testing_support::AddGround(soup, 60);
    EXPECT_TRUE(scene->test->navigation().Bake(soup));
    scene->goal = &scene->test->CreateObject("Goal").transform();
    scene->goal->SetPosition(kGoal);
    platform::GameObject& walker = scene->test->CreateObject("Walker");
    walker.transform().SetPosition(kStart);
    scene->agent = &walker.AddComponent<platform::NavMeshAgent>();
    auto& walk = walker.AddComponent<Walk>();
    walk.goal = scene->goal;
    walk.SetEnabled(startsEnabled);
    scene->walk = &walk;
    return scene;
  }
  bool HeadingFor(Vector3 point) const { return FlatDistance(agent->destination(), point) < 0.3f; }
};

using MakeWalk = std::unique_ptr<WalkScene> (*)(bool);
struct WalkKind {
  const char* name;
  MakeWalk make;
};
const WalkKind kWalkKinds[] = {{"MoveTo", &WalkScene::Make<targets::MoveTo>},
                               {"Nav_Move", &WalkScene::Make<targets::Nav_Move>}};

TEST(SmallBehavioursTest, TheWalkHeadsForWhereTheGoalStoodAtTheStart) {
  for (const WalkKind& kind : kWalkKinds) {
    auto scene = kind.make(true);
    scene->test.Frames(1);
    ASSERT_TRUE(scene->HeadingFor(kGoal)) << kind.name;
    scene->goal->SetPosition({15, 0, 0});
    scene->test.Frames(30);
    EXPECT_TRUE(scene->HeadingFor(kGoal)) << kind.name;
    EXPECT_GT(FlatDistance(scene->agent->transform().position(), kStart), 0.5f) << kind.name;
  }
}

TEST(SmallBehavioursTest, ADisabledWalkStartsWhenFirstEnabledAndNeverAgain) {
  for (const WalkKind& kind : kWalkKinds) {
    auto scene = kind.make(false);
    scene->test.Frames(10);
    EXPECT_FALSE(scene->agent->hasPath() || scene->agent->pathPending()) << kind.name;
    EXPECT_TRUE(scene->HeadingFor(kStart)) << kind.name;

    scene->walk->SetEnabled(true);
    scene->test.Frames(1);
    EXPECT_TRUE(scene->HeadingFor(kGoal)) << kind.name;

    const Vector3 moved{15, 0, 0};
    scene->goal->SetPosition(moved);
    scene->walk->SetEnabled(false);
    scene->test.Frames(1);
    scene->walk->SetEnabled(true);
    scene->test.Frames(1);
    EXPECT_TRUE(scene->HeadingFor(kGoal)) << kind.name;
  }
}

TEST(SmallBehavioursTest, AWalkWithoutGoalSaysSoAndSendsNothing) {
  auto scene = WalkScene::Make<targets::MoveTo>(true);
  scene->walk->goal = nullptr;
  platform::LogCapture log;
  scene->test.Frames(1);
  EXPECT_TRUE(log.Contains("Walker: no agent or no goal to walk to"));
  EXPECT_TRUE(scene->HeadingFor(kStart));
}

TEST(SmallBehavioursTest, ADyingAnimalIsRemovedFiveSecondsOnWithItsClipSlowed) {
  for (bool hasClip : {true, false}) {
    TestEngine test;
    platform::GameObject& deer = test->CreateObject("Deer");
    auto& animation = deer.AddComponent<platform::Animation>();
    if (hasClip) {
      auto clip = std::make_shared<platform::AnimationClip>("deer_died");
      clip->SetLength(3);  // 15 s at a fifth of the speed: cut short
      animation.AddClip(clip, "deer_died");
    }
    auto& dying = deer.AddComponent<targets::DestroyObject>();
    const platform::Ref<platform::GameObject> alive = deer;
    platform::LogCapture log;
    test->time().SetTimeScale(0.5f);
    test.Frames(1);
    EXPECT_EQ(dying.anim.Get(), &animation);
    if (hasClip) {
      EXPECT_FLOAT_EQ(animation.State("deer_died")->speed(), 0.2f);
    } else {
      EXPECT_TRUE(log.Contains("Deer: no \"deer_died\" clip"));
    }
    test.RealSeconds(9.8);  // 4.9 s of game time
    EXPECT_TRUE(alive) << hasClip;
    test.RealSeconds(0.4);
    EXPECT_FALSE(alive) << hasClip;
  }
}

TEST(SmallBehavioursTest, ObjectRotaionFollowsGameTimeWhileRotateTurnsPerFrame) {
  struct Case {
    float timeScale;
    float objectRotaionYaw;  // after 60 frames of 1/60 s
  };
  for (Case c : {Case{0.0f, 0.0f}, Case{1.0f, 50.0f}, Case{0.5f, 25.0f}}) {
    TestEngine test;
    auto& scaled = test->CreateObject("Windmill").AddComponent<targets::ObjectRotaion>();
    auto& perFrame = test->CreateObject("Fan").AddComponent<targets::Rotate>();
    test->time().SetTimeScale(c.timeScale);
    test.Frames(60);
    EXPECT_NEAR(Yaw(scaled.transform()), c.objectRotaionYaw, 1.0f) << c.timeScale;
    EXPECT_NEAR(Yaw(perFrame.transform()), -48.0f, 0.01f) << c.timeScale;
  }
}

}  // namespace
