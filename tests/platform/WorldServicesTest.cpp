#include <gtest/gtest.h>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;
using testing_support::TestEngine;

// A street with a wall across it, built from colliders the way scene builders do.
platform::SceneList WalledStreet() {
  platform::SceneList scenes;
  scenes.Add("Street", [](platform::Scene& scene) {
    auto box = [&](const char* name, Vector3 position, Vector3 size) {
      platform::GameObject& object = scene.CreateObject(name);
      object.transform().SetPosition(position);
      object.AddComponent<platform::BoxCollider>().SetSize(size);
    };
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    box("Wall", {0, 1.5f, 0}, {20, 3, 1});
    platform::GameObject& runner = scene.CreateObject("Runner");
    runner.transform().SetPosition({0, 0, -8});
    runner.AddComponent<platform::NavMeshAgent>().speed = 5;
  });
  return scenes;
}

TEST(WorldServicesTest, AgentsWalkOnTheMeshBakedFromTheScenesColliders) {
  TestEngine test(WalledStreet());
  ASSERT_TRUE(test->LoadSceneNow(0));
  ASSERT_TRUE(test->navigation().hasMesh()) << "baked when the scene went live";
  auto* runner = test->Find("Runner")->GetComponent<platform::NavMeshAgent>();
  ASSERT_TRUE(runner->SetDestination({0, 0, 8}));
  bool crossedTheWall = false;
  for (int frame = 0; frame < 60 * 20 && !runner->HasArrived(); ++frame) {
    test.Frames(1);
    const Vector3 at = runner->transform().position();
    crossedTheWall |= std::abs(at.z) < 0.5f && std::abs(at.x) < 10.0f;
  }
  EXPECT_TRUE(runner->HasArrived());
  EXPECT_FALSE(crossedTheWall) << "it went round the wall, not through it";
}

// A scene that bakes its own ground leaves the last scene's mesh behind, and bakes none itself.
TEST(WorldServicesTest, ASceneThatBakesItsOwnNavigationStartsWithoutTheEnginesMesh) {
  platform::SceneList scenes = WalledStreet();
  scenes.Add("Own", [](platform::Scene& scene) {
    scene.SetBakesOwnNavigation(true);
    scene.CreateObject("Ground").AddComponent<platform::BoxCollider>().SetSize({40, 1, 40});
  });
  TestEngine test(std::move(scenes));
  ASSERT_TRUE(test->LoadSceneNow(0));
  ASSERT_TRUE(test->navigation().hasMesh());
  const int bakes = test->navigation().bakeCount();
  ASSERT_TRUE(test->LoadSceneNow(1));
  EXPECT_FALSE(test->navigation().hasMesh());
  EXPECT_EQ(test->navigation().bakeCount(), bakes);
}

}  // namespace
