#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "game_support/LevelFixture.h"
#include "platform/animation/Animator.h"
#include "platform/base/LogCapture.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Ref.h"
#include "scenes/CarPart.h"
#include "scenes/DogPart.h"
#include "support/BoxSoup.h"
#include "support/TestEngine.h"
#include "targets/CarHit.h"
#include "targets/CarHit1.h"
#include "targets/Charactor_Run_AI.h"
#include "targets/DogStop.h"
#include "targets/LevelFail.h"
#include "targets/Nav_Move.h"

namespace {

using platform::GameObject;
using platform::NavMeshAgent;
using platform::Vector3;
using testing_support::LevelFixture;
using testing_support::TestEngine;

const std::string kEscapeText = "Target Got away\xE2\x80\xA6";  // one ellipsis character
const Vector3 kFarAway{0, 0, -80};

void BakeGround(TestEngine& test) {
  platform::TriangleSoup soup;
  testing_support::AddGround(soup, 200);
  ASSERT_TRUE(test->navigation().Bake(soup));
}

// A static trigger box.
GameObject& Zone(TestEngine& test, const std::string& name, const std::string& tag, Vector3 at,
                 Vector3 size) {
  GameObject& zone = test->CreateObject(name);
  zone.SetTag(tag);
  zone.transform().SetPosition(at);
  auto& box = zone.AddComponent<platform::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(true);
  return zone;
}

// Something the zones see: a ball on a kinematic body, placed by hand.
GameObject& Mover(TestEngine& test, const std::string& name, const std::string& tag, Vector3 at) {
  GameObject& mover = test->CreateObject(name);
  mover.SetTag(tag);
  mover.transform().SetPosition(at);
  mover.AddComponent<platform::SphereCollider>().SetRadius(0.4f);
  mover.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
  return mover;
}

GameObject& Plain(TestEngine& test, const std::string& name, bool active) {
  GameObject& object = test->CreateObject(name);
  object.SetActive(active);
  return object;
}

// Steps frames until `done` holds; the game time then, or nothing within the limit.
std::optional<float> TimeWhen(TestEngine& test, double limit, const std::function<bool()>& done) {
  for (double t = 0; t < limit; t += TestEngine::kFrame) {
    test.Frames(1);
    if (done()) return test->time().time();
  }
  return std::nullopt;
}

enum class Shot { Deactivated, Removed, ColliderOff };
const char* Name(Shot shot) {
  return shot == Shot::Deactivated ? "deactivated"
         : shot == Shot::Removed   ? "removed"
                                   : "collider off";
}
void Shoot(TestEngine& test, GameObject& object, Shot shot) {
  if (shot == Shot::Deactivated) object.SetActive(false);
  if (shot == Shot::Removed) test->RemoveNow(object);
  if (shot == Shot::ColliderOff) object.GetComponent<platform::Collider>()->SetEnabled(false);
}

// A chase in a level: a runner inside its bounding zone, its route's goal
// 30 m out, and the player's reach kept far away until it is brought over.
struct Chase {
  static constexpr float kZoneHalf = 10;
  static constexpr Vector3 kGoal{0, 0, 30};

  LevelFixture level;
  TestEngine& test = level.test;
  GameObject* runner = nullptr;
  platform::Animator* animator = nullptr;
  NavMeshAgent* agent = nullptr;
  targets::Nav_Move* route = nullptr;
  GameObject* reach = nullptr;

  Chase() {
    BakeGround(test);
    Zone(test, "Bounds", "Fail", {}, {2 * kZoneHalf, 6, 2 * kZoneHalf});
    reach = &Zone(test, "Reach", "Player", kFarAway, {4, 4, 4});
    runner = &Mover(test, "Runner", "Untagged", {});
    animator = &runner->AddComponent<platform::Animator>();
    animator->AddBool("Run");
    animator->AddBool("Walk");
    agent = &runner->AddComponent<NavMeshAgent>();
    agent->SetEnabled(false);
    route = &runner->AddComponent<targets::Nav_Move>();
    route->goal = &test->CreateObject("Goal").transform();
    route->goal->SetPosition(kGoal);
    route->SetEnabled(false);
    runner->AddComponent<targets::Charactor_Run_AI>();
    level.Object("failedText").GetComponent<platform::Text>()->text = "before";
  }
  bool Running() const { return animator->GetBool("Run") && agent->enabled() && route->enabled(); }
  bool Failed() { return level.manager().State == core::GameStates::Paused; }
  void BringThePlayer() {
    reach->transform().SetPosition(runner->transform().position());
    test.Frames(3);
  }
};

TEST(EscapesTest, TheRunnerSetsOffWhenThePlayerComesNearAndFailsTheLevelOnGettingAway) {
  Chase chase;
  chase.test.Frames(30);  // inside its zone, the player far away
  EXPECT_FALSE(chase.animator->GetBool("Run"));
  EXPECT_FALSE(chase.agent->enabled() || chase.route->enabled());

  chase.BringThePlayer();
  ASSERT_TRUE(chase.Running());
  EXPECT_LT(std::abs(chase.agent->destination().z - Chase::kGoal.z), 0.3f);
  // Brought over again, the player changes nothing.
  chase.reach->transform().SetPosition(kFarAway);
  chase.route->goal->SetPosition({0, 0, -30});
  chase.test.Frames(3);
  chase.BringThePlayer();
  EXPECT_TRUE(chase.Running());
  EXPECT_GT(chase.agent->destination().z, 29.0f);
  EXPECT_FALSE(chase.Failed());

  ASSERT_TRUE(TimeWhen(chase.test, 10, [&] { return chase.Failed(); }));
  EXPECT_NEAR(chase.runner->transform().position().z, Chase::kZoneHalf, 1.0f);
  EXPECT_EQ(chase.level.TextOf("failedText"), kEscapeText);
  EXPECT_TRUE(chase.level.dialogs().failedPanel->activeSelf());
  EXPECT_FALSE(chase.animator->GetBool("Walk"));
}

TEST(EscapesTest, ARunnerShotInsideItsZoneHasNotGotAway) {
  for (Shot shot : {Shot::Deactivated, Shot::Removed, Shot::ColliderOff}) {
    Chase chase;
    chase.test.Frames(3);
    chase.BringThePlayer();
    chase.test.RealSeconds(1);
    const platform::Ref<platform::Transform> runner = chase.runner->transform();
    Shoot(chase.test, *chase.runner, shot);
    chase.test.RealSeconds(10);
    EXPECT_FALSE(chase.Failed()) << Name(shot);
    EXPECT_EQ(chase.level.TextOf("failedText"), "before") << Name(shot);
    // With only its collider off it still ran out of the zone.
    if (shot == Shot::ColliderOff) {
      EXPECT_GT(runner->position().z, Chase::kZoneHalf + 5);
    }
  }
}

// A pick-up zone with its man, car, target and bags; the target runs.
struct PickUp {
  TestEngine test;
  targets::BagPickUpZone* zone = nullptr;
  GameObject* man = nullptr;
  scenes::CarPart car;
  GameObject* target = nullptr;
  NavMeshAgent* targetAgent = nullptr;
  platform::Animator* animator = nullptr;
  GameObject* bagInHand = nullptr;
  GameObject* bagOnFloor = nullptr;

  template <class Zone>
  static std::unique_ptr<PickUp> Make(const std::string& targetName, const std::string& targetTag) {
    auto pickUp = std::make_unique<PickUp>();
    pickUp->Build<Zone>(targetName, targetTag);
    return pickUp;
  }
  template <class ZoneClass>
  void Build(const std::string& targetName, const std::string& targetTag) {
    BakeGround(test);
    auto& zoneClass = Zone(test, "PickUp", "Untagged", {}, {6, 4, 6}).AddComponent<ZoneClass>();
    zone = &zoneClass;
    man = &Plain(test, "Man", false);
    car = scenes::BuildCarPart(test->activeScene(), "Car", {-20, 0, 20});
    target = &Mover(test, targetName, targetTag, {20, 0, 20});
    targetAgent = &target->AddComponent<NavMeshAgent>();
    animator = &target->AddComponent<platform::Animator>();
    animator->AddBool("Run", true);
    bagInHand = &Plain(test, "BagInHand", false);
    bagOnFloor = &Plain(test, "BagOnFloor", true);
    zone->Man = man;
    zone->CarStop = car.root;
    zone->RealTarget = target;
    zone->BagInhand = bagInHand;
    zone->BagInfloor = bagOnFloor;
    test.Frames(2);
  }
  void Enter(GameObject& object) { object.transform().SetPosition({0, 0, 0}); }
  bool TargetHalted() const { return targetAgent->isStopped() && !animator->GetBool("Run"); }
  bool Carrying() const { return bagInHand->activeSelf() && !bagOnFloor->activeSelf(); }
};

TEST(EscapesTest, CarHitHaltsTheCarForASecondAndTheTargetForTwo) {
  auto pickUp = PickUp::Make<targets::CarHit>("Runner", "MainTarget");
  TestEngine& test = pickUp->test;
  EXPECT_EQ(pickUp->zone->m_Animator.Get(), pickUp->animator);
  pickUp->Enter(Mover(test, "Passer-by", "Untagged", {0, 0, -10}));
  test.Frames(3);
  EXPECT_FALSE(pickUp->man->activeSelf());

  pickUp->Enter(*pickUp->car.root);
  const std::optional<float> carAt =
      TimeWhen(test, 1, [&] { return pickUp->car.agent->isStopped(); });
  ASSERT_TRUE(carAt);
  EXPECT_TRUE(pickUp->man->activeSelf());
  test.RealSeconds(0.5);

  platform::LogCapture log;
  pickUp->Enter(*pickUp->target);
  const std::optional<float> targetAt = TimeWhen(test, 1, [&] { return pickUp->TargetHalted(); });
  ASSERT_TRUE(targetAt);
  EXPECT_TRUE(log.Contains("12347890"));

  const std::optional<float> carOn =
      TimeWhen(test, 2, [&] { return !pickUp->car.agent->isStopped(); });
  ASSERT_TRUE(carOn);
  EXPECT_NEAR(*carOn - *carAt, 1.0f, 0.05f);
  EXPECT_TRUE(pickUp->TargetHalted());
  EXPECT_FALSE(pickUp->Carrying());

  const std::optional<float> targetOn =
      TimeWhen(test, 3, [&] { return !pickUp->targetAgent->isStopped(); });
  ASSERT_TRUE(targetOn);
  EXPECT_NEAR(*targetOn - *targetAt, 2.0f, 0.05f);
  EXPECT_TRUE(pickUp->animator->GetBool("Run"));
  EXPECT_TRUE(pickUp->Carrying());
}

TEST(EscapesTest, CarHit1KnowsTheTargetByNameWhateverItsTag) {
  struct Case {
    const char* name;
    const char* tag;
    bool picksUp;
  };
  for (Case c : {Case{"Real Target", "Untagged", true}, Case{"Real Target", "Car", true},
                 Case{"Real Target", "MainTarget", true}, Case{"Runner", "MainTarget", false}}) {
    auto pickUp = PickUp::Make<targets::CarHit1>(c.name, c.tag);
    pickUp->Enter(*pickUp->car.root);
    pickUp->Enter(*pickUp->target);
    pickUp->test.Frames(3);
    EXPECT_EQ(pickUp->TargetHalted(), c.picksUp) << c.name << " " << c.tag;
    EXPECT_FALSE(pickUp->man->activeSelf()) << c.tag;
    EXPECT_FALSE(pickUp->car.agent->isStopped()) << c.tag;
    pickUp->test.RealSeconds(2.1);
    EXPECT_EQ(pickUp->Carrying(), c.picksUp) << c.name << " " << c.tag;
    EXPECT_FALSE(pickUp->targetAgent->isStopped()) << c.name << " " << c.tag;
  }
}

struct DogRun {
  TestEngine test;
  scenes::DogPart dog;
  GameObject* bagOnGround = nullptr;
  targets::DogStop* stop = nullptr;

  DogRun() {
    BakeGround(test);
    dog = scenes::BuildDogPart(test->activeScene(), "Dog", {0, 0, -20});
    bagOnGround = &Plain(test, "DogBag", false);
    stop = &Zone(test, "DogStop", "Untagged", {}, {4, 4, 4}).AddComponent<targets::DogStop>();
    stop->DogBAg = bagOnGround;
    stop->DogStopWithBag = dog.root;
    stop->DogBAgInMouth = dog.bagInMouth;
    test.Frames(2);
  }
  bool Dropped() const { return bagOnGround->activeSelf() && !dog.bagInMouth->activeSelf(); }
};

TEST(EscapesTest, TheDogDropsItsBagAndStandsASecond) {
  DogRun run;
  ASSERT_EQ(run.dog.root->tag(), "Car");
  Mover(run.test, "Runner", "MainTarget", {});
  run.test.Frames(3);
  EXPECT_FALSE(run.Dropped());

  run.dog.root->transform().SetPosition({});
  const std::optional<float> haltAt =
      TimeWhen(run.test, 1, [&] { return run.dog.agent->isStopped(); });
  ASSERT_TRUE(haltAt);
  EXPECT_TRUE(run.Dropped());
  const std::optional<float> onAt =
      TimeWhen(run.test, 2, [&] { return !run.dog.agent->isStopped(); });
  ASSERT_TRUE(onAt);
  EXPECT_NEAR(*onAt - *haltAt, 1.0f, 0.05f);
}

TEST(EscapesTest, OnlyAnEnemyReachingTheFailZoneFailsTheLevel) {
  for (const char* tag : {"Enemy", "Player", "MainTarget", "Car", "Untagged"}) {
    LevelFixture level;
    Zone(level.test, "Gate", "Untagged", {}, {4, 4, 4}).AddComponent<targets::LevelFail>();
    level.Object("failedText").GetComponent<platform::Text>()->text = "before";
    Mover(level.test, "Visitor", tag, {});
    level.test.Frames(3);
    const bool enemy = std::string(tag) == "Enemy";
    EXPECT_EQ(level.manager().State == core::GameStates::Paused, enemy) << tag;
    EXPECT_EQ(level.dialogs().failedPanel->activeSelf(), enemy) << tag;
    EXPECT_EQ(level.TextOf("failedText"), "before") << tag;
  }
}

TEST(EscapesTest, ATargetWithoutAFlowControllerCannotFailAndSaysSo) {
  TestEngine test;
  Zone(test, "Gate", "Untagged", {}, {4, 4, 4}).AddComponent<targets::LevelFail>();
  platform::LogCapture log;
  Mover(test, "Visitor", "Enemy", {});
  test.Frames(3);
  EXPECT_TRUE(log.Contains("no level flow controller: the level cannot fail"));
}

// Shot during its halt: the delayed resume finds the object switched off or
// gone and leaves it be; the bag swap still happens.
TEST(EscapesTest, AHaltedTargetCarOrDogShotBeforeItsResumeStaysHalted) {
  enum class Who { Car, Target, Dog };
  for (Who who : {Who::Car, Who::Target, Who::Dog}) {
    for (Shot shot : {Shot::Deactivated, Shot::Removed}) {
      const std::string label = std::string(who == Who::Car   ? "car "
                                            : who == Who::Dog ? "dog "
                                                              : "target ") +
                                Name(shot);
      std::unique_ptr<PickUp> pickUp;
      std::unique_ptr<DogRun> dogRun;
      GameObject* victim = nullptr;
      NavMeshAgent* agent = nullptr;
      if (who == Who::Dog) {
        dogRun = std::make_unique<DogRun>();
        victim = dogRun->dog.root;
        agent = dogRun->dog.agent;
      } else {
        pickUp = PickUp::Make<targets::CarHit>("Runner", "MainTarget");
        victim = who == Who::Car ? pickUp->car.root : pickUp->target;
        agent = who == Who::Car ? pickUp->car.agent : pickUp->targetAgent;
      }
      TestEngine& test = dogRun ? dogRun->test : pickUp->test;
      victim->transform().SetPosition({});
      test.Frames(3);
      ASSERT_TRUE(agent->isStopped()) << label;
      const platform::Ref<NavMeshAgent> agentRef = agent;
      Shoot(test, *victim, shot);
      test.RealSeconds(3);
      if (shot == Shot::Deactivated) {
        EXPECT_TRUE(agentRef->isStopped()) << label;
        if (who == Who::Target) {
          EXPECT_FALSE(pickUp->animator->GetBool("Run")) << label;
        }
      } else {
        EXPECT_FALSE(agentRef) << label;
      }
      if (who == Who::Target) {
        EXPECT_TRUE(pickUp->Carrying()) << label;
      }
    }
  }
}

}  // namespace
