#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HookProbe.h"
#include "support/TestEngine.h"

namespace {

using platform::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::HookProbe;
using testing_support::TestEngine;

class LifecycleTest : public testing::Test {
 protected:
  // Keeps only the hooks a case is about; per-frame hooks would drown the order.
  std::vector<std::string> Without(const std::vector<std::string>& hooks) {
    std::vector<std::string> kept;
    for (const std::string& line : journal) {
      bool skip = false;
      for (const std::string& hook : hooks) skip |= line.ends_with(":" + hook);
      if (!skip) kept.push_back(line);
    }
    journal.clear();
    return kept;
  }
  std::vector<std::string> Lifecycle() { return Without({"Update", "LateUpdate"}); }

  std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
  TestEngine test;
};

TEST_F(LifecycleTest, HooksFollowActivityEnablingAndRemoval) {
  GameObject& object = test->CreateObject("A");
  object.SetActive(false);
  auto& probe = object.AddComponent<HookProbe>(journal, "A");
  test.Frames(2);
  EXPECT_THAT(journal, IsEmpty()) << "nothing runs on an object that was never active";

  object.SetActive(true);
  EXPECT_THAT(Lifecycle(), ElementsAre("A:Awake", "A:OnEnable"));
  test.Frames(1);
  EXPECT_THAT(journal, ElementsAre("A:Start", "A:Update", "A:LateUpdate"));
  journal.clear();

  probe.SetEnabled(false);
  test.Frames(1);
  EXPECT_THAT(journal, ElementsAre("A:OnDisable")) << "a disabled component gets no frames";
  journal.clear();

  probe.SetEnabled(true);
  test.Frames(1);
  EXPECT_THAT(journal, ElementsAre("A:OnEnable", "A:Update", "A:LateUpdate"))
      << "Awake and Start run once only";
  journal.clear();

  object.SetActive(false);
  object.SetActive(true);
  EXPECT_THAT(Lifecycle(), ElementsAre("A:OnDisable", "A:OnEnable"));

  test->RemoveNow(object);
  EXPECT_THAT(Lifecycle(), ElementsAre("A:OnDisable", "A:OnDestroy"));
  test.Frames(1);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LifecycleTest, AwakeRunsOnFirstActivationEvenWhenDisabled) {
  GameObject& object = test->CreateObject("A");
  object.SetActive(false);
  auto& probe = object.AddComponent<HookProbe>(journal, "A");
  probe.SetEnabled(false);
  object.SetActive(true);
  test.Frames(1);
  EXPECT_THAT(Lifecycle(), ElementsAre("A:Awake"));

  probe.SetEnabled(true);
  test.Frames(1);
  EXPECT_THAT(Lifecycle(), ElementsAre("A:OnEnable", "A:Start"));
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActivity) {
  GameObject& parent = test->CreateObject("P");
  GameObject& child = test->activeScene().CreateObject("C", &parent.transform());
  child.AddComponent<HookProbe>(journal, "C");
  journal.clear();

  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_THAT(Lifecycle(), ElementsAre("C:OnDisable")) << "own flag off keeps it inactive";

  child.SetActive(true);
  child.transform().SetParent(nullptr);
  parent.SetActive(false);
  EXPECT_TRUE(child.activeInHierarchy()) << "unparented, it no longer follows";
  EXPECT_THAT(Lifecycle(), ElementsAre("C:OnEnable"));
}

TEST_F(LifecycleTest, TemplateCopyWithDisabledComponentStartsWhenFirstEnabled) {
  GameObject& bullet = test->activeScene().CreateTemplate("Bullet");
  bullet.AddComponent<HookProbe>(journal, "B").SetEnabled(false);
  test.Frames(1);
  EXPECT_THAT(journal, IsEmpty()) << "a template never runs";

  GameObject& copy = test->Instantiate(bullet, {1, 2, 3}, platform::Quaternion::Identity());
  auto* flight = copy.GetComponent<HookProbe>();
  ASSERT_NE(flight, nullptr);
  EXPECT_FALSE(flight->enabled());
  test.Frames(2);
  EXPECT_THAT(Lifecycle(), ElementsAre("B:Awake"));

  flight->SetEnabled(true);
  test.Frames(1);
  EXPECT_THAT(Lifecycle(), ElementsAre("B:OnEnable", "B:Start"));
  EXPECT_FALSE(bullet.activeInHierarchy());
  EXPECT_EQ(copy.transform().position(), (platform::Vector3{1, 2, 3}));
}

// Adds an object with a probe from its own Update, once.
class Spawner : public platform::Cloneable<Spawner> {
 public:
  explicit Spawner(std::vector<std::string>& journal) : journal_(&journal) {}
  void Update() override {
    if (spawned_) return;
    spawned_ = true;
    world().CreateObject("S").AddComponent<testing_support::HookProbe>(*journal_, "S");
    journal_->push_back("spawned");
  }

 private:
  std::vector<std::string>* journal_;
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentsCreatedDuringAPassStartOnTheNextFrame) {
  test->CreateObject("Spawner").AddComponent<Spawner>(journal);
  test.Frames(1);
  EXPECT_THAT(journal, ElementsAre("S:Awake", "S:OnEnable", "spawned"));
  journal.clear();
  test.Frames(1);
  EXPECT_THAT(journal, ElementsAre("S:Start", "S:Update", "S:LateUpdate"));
}

template <int Order>
class Ordered : public platform::Cloneable<Ordered<Order>> {
 public:
  explicit Ordered(std::vector<std::string>& journal) : journal_(&journal) {}
  int ExecutionOrder() const override { return Order; }
  void Update() override { journal_->push_back(std::to_string(Order)); }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(LifecycleTest, ExecutionOrderDecidesBetweenClassesThenCreationOrder) {
  GameObject& object = test->CreateObject("A");
  object.AddComponent<Ordered<10>>(journal);
  object.AddComponent<Ordered<0>>(journal);
  test->CreateObject("B").AddComponent<Ordered<-5>>(journal);
  object.AddComponent<Ordered<10>>(journal);
  test.Frames(1);
  EXPECT_THAT(journal, ElementsAre("-5", "0", "10", "10"));
}

TEST_F(LifecycleTest, SceneLoadRemovesTheOldSceneBeforeTheNewOneWakes) {
  platform::SceneList scenes;
  for (std::string name : {"One", "Two"}) {
    scenes.Add(name, [this, name](platform::Scene& scene) {
      scene.CreateObject(name).AddComponent<HookProbe>(journal, name);
    });
  }
  TestEngine loading(std::move(scenes));
  ASSERT_TRUE(loading->LoadSceneNow(0));
  loading.Frames(1);
  EXPECT_THAT(Lifecycle(), ElementsAre("One:Awake", "One:OnEnable", "One:Start"));

  loading->LoadScene("Two");
  EXPECT_EQ(loading->activeScene().name(), "One") << "a load waits for the frame's load step";
  loading.Frames(1);
  EXPECT_THAT(Lifecycle(),
              ElementsAre("One:OnDisable", "One:OnDestroy", "Two:Awake", "Two:OnEnable"));
  EXPECT_EQ(loading->activeScene().buildIndex(), 1);
  loading.Frames(1);
  EXPECT_THAT(Lifecycle(), ElementsAre("Two:Start"));
}

TEST_F(LifecycleTest, FocusReachesEnabledComponentsOfActiveObjects) {
  test->CreateObject("A").AddComponent<HookProbe>(journal, "A");
  GameObject& hidden = test->CreateObject("B");
  hidden.AddComponent<HookProbe>(journal, "B");
  hidden.SetActive(false);
  journal.clear();
  test->SetFocus(false);
  test->SetFocus(true);
  EXPECT_THAT(Lifecycle(), ElementsAre("A:FocusLost", "A:Focus"));
}

TEST_F(LifecycleTest, QuitHooksRunBeforeTheScenesUnload) {
  test->CreateObject("A").AddComponent<HookProbe>(journal, "A");
  test.Frames(1);
  journal.clear();
  test->Shutdown();
  EXPECT_THAT(Lifecycle(), ElementsAre("A:OnApplicationQuit", "A:OnDisable", "A:OnDestroy"));
}

// Takes its first child out of the hierarchy when removed, as a bullet hands
// back the camera that rode it.
class ChildRescuer : public platform::Cloneable<ChildRescuer> {
 public:
  explicit ChildRescuer(std::vector<bool>& unloading) : unloading_(&unloading) {}

 private:
  void OnDestroy() override {
    unloading_->push_back(gameObject().scene().isUnloading());
    if (platform::Transform* child = transform().GetChild(0)) child->SetParent(nullptr);
  }
  std::vector<bool>* unloading_;
};

TEST_F(LifecycleTest, ChildMovedOutByARemovalHookOutlivesItsParentUnlessTheSceneUnloads) {
  std::vector<bool> unloading;
  platform::SceneList scenes;
  for (std::string name : {"One", "Two"}) {
    scenes.Add(name, [this, &unloading](platform::Scene& scene) {
      GameObject& parent = scene.CreateObject("Bullet");
      parent.AddComponent<ChildRescuer>(unloading);
      GameObject& rider = scene.CreateObject("Rider", &parent.transform());
      rider.AddComponent<HookProbe>(journal, "Rider");
      scene.CreateObject("Grandchild", &rider.transform())
          .AddComponent<HookProbe>(journal, "Grand");
    });
  }
  TestEngine loading(std::move(scenes));
  ASSERT_TRUE(loading->LoadSceneNow(0));
  loading.Frames(1);
  journal.clear();

  GameObject* bullet = loading->Find("Bullet");
  ASSERT_NE(bullet, nullptr);
  loading->RemoveNow(*bullet);
  EXPECT_THAT(Lifecycle(),
              ElementsAre("Rider:OnDisable", "Grand:OnDisable", "Rider:OnEnable", "Grand:OnEnable"))
      << "the rider and what it carries are moved out alive";
  GameObject* rider = loading->Find("Rider");
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(rider->transform().parent(), nullptr);
  EXPECT_NE(loading->Find("Grandchild"), nullptr);
  loading.Frames(1);
  EXPECT_NE(loading->Find("Rider"), nullptr) << "still there after the frame's removals";

  ASSERT_TRUE(loading->LoadSceneNow(1));
  loading.Frames(1);
  journal.clear();
  loading->LoadScene(0);
  loading.Frames(1);
  EXPECT_THAT(
      Without({"Update", "LateUpdate", "Awake", "OnEnable", "Start"}),
      ElementsAre("Rider:OnDisable", "Grand:OnDisable", "Rider:OnDestroy", "Grand:OnDestroy"))
      << "an unloading scene takes the rider with its parent";
  EXPECT_THAT(unloading, ElementsAre(false, true));
}

}  // namespace
