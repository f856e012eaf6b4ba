#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/BoxSoup.h"
#include "support/TestEngine.h"

namespace {

using platform::LogCapture;
using platform::NavMeshAgent;
using platform::TriangleSoup;
using platform::Vector3;
using testing_support::AddBox;
using testing_support::AddGround;
using testing_support::TestEngine;

// 60 x 60 m of ground with a wall 20 m wide, 1 m thick, across the middle.
constexpr float kWallHalfWidth = 10.0f;
constexpr float kWallHalfDepth = 0.5f;
const Vector3 kStart{0, 0, -10};
const Vector3 kGoal{0, 0, 10};

TriangleSoup WalledField() {
  TriangleSoup soup;
  AddGround(soup, 60);
  AddBox(soup, {0, 1.5f, 0}, {2 * kWallHalfWidth, 3, 2 * kWallHalfDepth});
  return soup;
}

NavMeshAgent& SpawnAgent(TestEngine& test, const std::string& name, Vector3 at) {
  platform::GameObject& object = test->CreateObject(name);
  object.transform().SetPosition(at);
  return object.AddComponent<NavMeshAgent>();
}

// Runs frames until the agent arrives; the seconds it took, or nothing when
// it has not arrived within the limit.
std::optional<double> RunUntilArrived(TestEngine& test, const NavMeshAgent& agent, double limit,
                                      const std::function<void()>& eachFrame = {}) {
  for (double t = 0; t < limit; t += TestEngine::kFrame) {
    test.Frames(1);
    if (eachFrame) eachFrame();
    if (agent.HasArrived()) return t + TestEngine::kFrame;
  }
  return std::nullopt;
}

float FlatDistance(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class NavigationTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test->navigation().Bake(WalledField())); }
  TestEngine test;
};

TEST_F(NavigationTest, WalksAroundTheWallToItsGoalFacingItsMotion) {
  NavMeshAgent& agent = SpawnAgent(test, "Walker", kStart);
  agent.stoppingDistance = 0.5f;
  agent.angularSpeed = 720;
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination(kGoal));
  EXPECT_TRUE(agent.pathPending() || agent.hasPath());

  platform::Transform& transform = agent.transform();
  float worstHeading = 1;
  float furthestFromCentre = 0;
  const auto arrived = RunUntilArrived(test, agent, 30, [&] {
    const Vector3 p = transform.position();
    ASSERT_FALSE(std::abs(p.x) < kWallHalfWidth && std::abs(p.z) < kWallHalfDepth)
        << "inside the wall at " << p;
    EXPECT_NEAR(p.y, 0, 0.3f);
    furthestFromCentre = std::max(furthestFromCentre, std::abs(p.x));
    const Vector3 v = agent.velocity();
    if (std::hypot(v.x, v.z) > 0.8f * agent.speed) {
      worstHeading = std::min(worstHeading,
                              Vector3::Dot(transform.forward(), Vector3{v.x, 0, v.z}.Normalized()));
    }
  });
  ASSERT_TRUE(arrived) << "stuck at " << transform.position();
  EXPECT_LE(FlatDistance(transform.position(), kGoal), agent.stoppingDistance + 0.05f);
  EXPECT_GT(furthestFromCentre, kWallHalfWidth) << "went round the wall's end";
  EXPECT_GT(worstHeading, 0.9f) << "faces its motion at speed";
  // Straight through would be 20 m; round the end about 2 * hypot(10, 10).
  EXPECT_GT(*arrived * agent.speed, 25.0);
}

TEST_F(NavigationTest, StopsOnCommandKeepsItsPathAndResumes) {
  NavMeshAgent& agent = SpawnAgent(test, "Runner", kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  test.RealSeconds(1);
  const float leftBefore = agent.remainingDistance();

  agent.SetStopped(true);
  const Vector3 stoppedAt = agent.transform().position();
  test.RealSeconds(2);
  EXPECT_EQ(agent.transform().position(), stoppedAt);
  EXPECT_EQ(agent.velocity(), Vector3::Zero());
  EXPECT_TRUE(agent.isStopped());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.HasArrived());
  EXPECT_NEAR(agent.remainingDistance(), leftBefore, 0.5f);

  agent.SetStopped(false);
  EXPECT_TRUE(RunUntilArrived(test, agent, 30));
  EXPECT_LE(FlatDistance(agent.transform().position(), kGoal), NavMeshAgent::kArrivalTolerance);
}

TEST_F(NavigationTest, ANewDestinationAfterArrivingStartsAFreshWalk) {
  NavMeshAgent& agent = SpawnAgent(test, "Walker", {20, 0, -10});
  ASSERT_TRUE(agent.SetDestination({20, 0, -5}));
  ASSERT_TRUE(RunUntilArrived(test, agent, 10));

  ASSERT_TRUE(agent.SetDestination({20, 0, 10}));
  EXPECT_FALSE(agent.HasArrived());
  EXPECT_NEAR(agent.remainingDistance(), 15, 0.3f);
  test.RealSeconds(1);
  EXPECT_NEAR(agent.transform().position().z, -5 + agent.speed, 1.0f);
}

TEST_F(NavigationTest, SpeedGovernsTheTimeToArrive) {
  // Along open ground beside the wall: 20 m in a straight line.
  const Vector3 from{20, 0, -10}, to{20, 0, 10};
  std::vector<double> times;
  for (float speed : {2.0f, 6.0f}) {
    NavMeshAgent& agent = SpawnAgent(test, "Walker", from);
    agent.speed = speed;
    ASSERT_TRUE(agent.SetDestination(to));
    const auto arrived = RunUntilArrived(test, agent, 30);
    ASSERT_TRUE(arrived) << "at speed " << speed;
    EXPECT_GE(*arrived, 20.0 / speed) << "faster than its speed";
    EXPECT_LE(*arrived, 20.0 / speed + 1.5) << "at speed " << speed;
    times.push_back(*arrived);
    test->RemoveNow(agent.gameObject());
  }
  EXPECT_GT(times[0], 2 * times[1]);
}

TEST_F(NavigationTest, ASpeedChangeWhileWalkingTakesEffect) {
  NavMeshAgent& agent = SpawnAgent(test, "Walker", {20, 0, -10});
  agent.speed = 2;
  ASSERT_TRUE(agent.SetDestination({20, 0, 10}));
  test.RealSeconds(2);
  agent.speed = 5;
  test.RealSeconds(2);
  EXPECT_NEAR(agent.velocity().Magnitude(), 5, 0.2f);
}

TEST(NavigationRefusalTest, RefusesDestinationsOffTheMeshOrOutOfReach) {
  TestEngine test;
  TriangleSoup soup = WalledField();
  // A closed yard: walkable inside, but walled in all round.
  AddBox(soup, {20, 1.5f, 15}, {10, 3, 1});
  AddBox(soup, {20, 1.5f, 25}, {10, 3, 1});
  AddBox(soup, {15, 1.5f, 20}, {1, 3, 10});
  AddBox(soup, {25, 1.5f, 20}, {1, 3, 10});
  ASSERT_TRUE(test->navigation().Bake(soup));
  NavMeshAgent& agent = SpawnAgent(test, "Walker", kStart);

  struct Case {
    const char* what;
    Vector3 target;
    const char* logged;
  };
  for (const Case& c : {Case{"beyond the ground", {100, 0, 100}, "off the navigation mesh"},
                        Case{"high in the air", {0, 20, -10}, "off the navigation mesh"},
                        Case{"inside the closed yard", {20, 0, 20}, "no path"}}) {
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination(c.target)) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    EXPECT_FALSE(agent.hasPath() || agent.pathPending()) << c.what;
  }
  std::vector<Vector3> corners;
  EXPECT_FALSE(test->navigation().CalculatePath(kStart, {20, 0, 20}, corners));

  // A refusal leaves a path the agent already had alone.
  ASSERT_TRUE(agent.SetDestination(kGoal));
  EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
  EXPECT_EQ(agent.destination().x, kGoal.x);
  EXPECT_TRUE(RunUntilArrived(test, agent, 30));
}

TEST(NavigationRefusalTest, AnAgentOffTheMeshCannotBeSent) {
  TestEngine test;
  ASSERT_TRUE(test->navigation().Bake(WalledField()));
  NavMeshAgent& agent = SpawnAgent(test, "Stray", {200, 0, 200});
  EXPECT_FALSE(agent.isOnNavMesh());
  LogCapture log;
  EXPECT_FALSE(agent.SetDestination(kGoal));
  EXPECT_TRUE(log.Contains("not on the navigation mesh"));
  // Moving its object onto the mesh puts it there.
  agent.transform().SetPosition(kStart);
  EXPECT_TRUE(agent.SetDestination(kGoal));
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST(NavigationMeshTest, EmptyGeometryMeansNoMeshUntilABakeGivesOne) {
  TestEngine test;
  NavMeshAgent& agent = SpawnAgent(test, "Early", kStart);
  // No static colliders: the bake finds nothing.
  EXPECT_FALSE(test->navigation().Bake(TriangleSoup{}));
  EXPECT_FALSE(test->navigation().hasMesh());
  EXPECT_FALSE(agent.isOnNavMesh());
  {
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination(kGoal));
    EXPECT_TRUE(log.Contains("no navigation mesh"));
  }
  EXPECT_FALSE(agent.HasArrived());
  EXPECT_EQ(agent.remainingDistance(), platform::Mathf::kInfinity);
  test.Frames(10);

  // Agents enabled before the bake (as a scene's are) are put on the new mesh.
  ASSERT_TRUE(test->navigation().Bake(WalledField()));
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.SetDestination(kGoal));
}

TEST(NavigationMeshTest, BrokenTrianglesAreLeftOut) {
  TestEngine test;
  TriangleSoup soup = WalledField();
  soup.indices.insert(soup.indices.end(), {0, 1, 99999, -1, 0, 1});
  soup.vertices.push_back({NAN, 0, 0});
  const int nan = static_cast<int>(soup.vertices.size()) - 1;
  soup.indices.insert(soup.indices.end(), {0, 1, nan});
  LogCapture log;
  EXPECT_TRUE(test->navigation().Bake(soup));
  EXPECT_TRUE(log.Contains("3 broken triangles left out"));
}

TEST(NavigationMeshTest, TheSameGeometryIsBakedOnce) {
  TestEngine test;
  platform::Navigation& navigation = test->navigation();
  TriangleSoup other = WalledField();
  AddBox(other, {20, 1, 20}, {2, 2, 2});

  ASSERT_TRUE(navigation.Bake(WalledField()));
  EXPECT_EQ(navigation.bakeCount(), 1);
  {
    LogCapture log;
    ASSERT_TRUE(navigation.Bake(WalledField()));
    EXPECT_EQ(navigation.bakeCount(), 1);
    EXPECT_TRUE(log.Contains("Navigation mesh reused"));
  }
  ASSERT_TRUE(navigation.Bake(other));
  EXPECT_EQ(navigation.bakeCount(), 2);
  ASSERT_TRUE(navigation.Bake(WalledField()));
  EXPECT_EQ(navigation.bakeCount(), 2) << "a restart after another level still hits the cache";

  platform::NavMeshBuildSettings wider;
  wider.agentRadius = 1;
  ASSERT_TRUE(navigation.Bake(WalledField(), wider));
  EXPECT_EQ(navigation.bakeCount(), 3) << "other settings, other mesh";

  navigation.ClearCache();
  ASSERT_TRUE(navigation.Bake(WalledField()));
  EXPECT_EQ(navigation.bakeCount(), 4);
}

TEST(NavigationCrowdTest, TwentyAgentsCrossingOverAllArrive) {
  TestEngine test;
  ASSERT_TRUE(test->navigation().Bake(WalledField()));
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector3> goals;
  for (int i = 0; i < 20; ++i) {
    const float x = -19.0f + 2.0f * i;
    const float z = i % 2 == 0 ? -15.0f : 15.0f;
    agents.push_back(&SpawnAgent(test, "Agent" + std::to_string(i), {x, 0, z}));
    goals.push_back({-x, 0, -z});
    ASSERT_TRUE(agents.back()->SetDestination(goals.back())) << i;
  }
  for (int frame = 0; frame < 60 * 60; ++frame) {
    test.Frames(1);
    if (std::all_of(agents.begin(), agents.end(), [](auto* a) { return a->HasArrived(); })) break;
  }
  for (std::size_t i = 0; i < agents.size(); ++i) {
    EXPECT_TRUE(agents[i]->HasArrived()) << i << " at " << agents[i]->transform().position();
    EXPECT_LE(FlatDistance(agents[i]->transform().position(), goals[i]), 0.2f) << i;
  }
}

TEST(NavigationCrowdTest, AgentsBeyondTheCrowdsSizeAreLeftOff) {
  TestEngine test;
  ASSERT_TRUE(test->navigation().Bake(WalledField()));
  std::vector<NavMeshAgent*> agents;
  LogCapture log;
  for (int i = 0; i <= platform::Navigation::kMaxAgents; ++i) {
    agents.push_back(&SpawnAgent(test, "Agent" + std::to_string(i),
                                 {-25.0f + (i % 25) * 2, 0, -25.0f + (i / 25) * 2}));
  }
  EXPECT_EQ(log.Count("more than 128 agents"), 1);
  EXPECT_FALSE(agents.back()->isOnNavMesh());
  EXPECT_TRUE(agents.front()->isOnNavMesh());
  // A freed place goes to the next agent that is enabled.
  agents.front()->SetEnabled(false);
  EXPECT_FALSE(agents.front()->isOnNavMesh());
  agents.back()->SetEnabled(false);
  agents.back()->SetEnabled(true);
  EXPECT_TRUE(agents.back()->isOnNavMesh());
}

TEST(NavigationCrowdTest, NothingMovesWhileTimeStandsStill) {
  TestEngine test;
  ASSERT_TRUE(test->navigation().Bake(WalledField()));
  NavMeshAgent& agent = SpawnAgent(test, "Walker", kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  test.RealSeconds(1);
  test->time().SetTimeScale(0);
  const Vector3 frozenAt = agent.transform().position();
  test.RealSeconds(2);
  EXPECT_EQ(agent.transform().position(), frozenAt);
  test->time().SetTimeScale(1);
  test.RealSeconds(0.5);
  EXPECT_GT(Vector3::Distance(agent.transform().position(), frozenAt), 0.5f);
}

TEST(NavigationCrowdTest, ACopyOfAnAgentStartsWithoutTheOriginalsPath) {
  TestEngine test;
  ASSERT_TRUE(test->navigation().Bake(WalledField()));
  NavMeshAgent& original = SpawnAgent(test, "Original", kStart);
  original.speed = 5;
  ASSERT_TRUE(original.SetDestination(kGoal));

  platform::GameObject& copyObject =
      test->Instantiate(original.gameObject(), {20, 0, -10}, platform::Quaternion::Identity());
  NavMeshAgent& copy = *copyObject.GetComponent<NavMeshAgent>();
  EXPECT_EQ(copy.speed, 5);
  EXPECT_TRUE(copy.isOnNavMesh());
  EXPECT_FALSE(copy.hasPath() || copy.pathPending());
  ASSERT_TRUE(copy.SetDestination({20, 0, 10}));
  EXPECT_TRUE(RunUntilArrived(test, original, 30));
  EXPECT_TRUE(RunUntilArrived(test, copy, 30));
  EXPECT_LE(FlatDistance(copy.transform().position(), {20, 0, 10}), 0.2f);
}

TEST(NavigationCrowdTest, HeightFollowsSlopedGround) {
  TestEngine test;
  // 40 m of ground rising 4 m towards +Z.
  TriangleSoup soup;
  soup.vertices = {{-10, 0, -20}, {10, 0, -20}, {10, 4, 20}, {-10, 4, 20}};
  soup.indices = {0, 3, 2, 0, 2, 1};
  ASSERT_TRUE(test->navigation().Bake(soup));
  NavMeshAgent& agent = SpawnAgent(test, "Climber", {0, 0.5f, -15});
  ASSERT_TRUE(agent.SetDestination({0, 3.5f, 15}));
  EXPECT_TRUE(RunUntilArrived(test, agent, 30, [&] {
    const Vector3 p = agent.transform().position();
    EXPECT_NEAR(p.y, (p.z + 20) * 0.1f, 0.3f) << "at z " << p.z;
  }));
}

}  // namespace
